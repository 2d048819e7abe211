#include <algorithm>
#include <optional>

#include "platform/base/arithmetic.h"
#include "reader/text/part_builder.h"

namespace pvword {
namespace {

// The part of a run that lies outside [first, last], moved behind the cut; none when nothing is left.
std::optional<FI_CHARRUN> CutRun(FI_CHARRUN run, u32 first, u32 last) {
    const u32 count = last + 1 - first;
    const u32 runFirst = run.first, runEnd = u32{run.first} + run.count;  // one past its last
    if (runEnd <= first) return run;
    if (runFirst > last) {
        run.first = static_cast<u16>(runFirst - count);
        return run;
    }
    const u32 before = runFirst < first ? first - runFirst : 0;
    const u32 after = runEnd > last + 1 ? runEnd - (last + 1) : 0;
    if (before + after == 0 && run.count != 0) return std::nullopt;
    run.first = static_cast<u16>(std::min(runFirst, first));
    run.count = static_cast<u16>(before + after);
    return run;
}

// Drops each format once, from the highest index down: dropping one renumbers those above it, so a second look at
// the same index would drop another format, or one past the end.
template <class Drop>
void DropEachOnce(Vector<u16> formats, Drop drop) {
    std::ranges::sort(formats, std::greater<>());
    formats.erase(std::unique(formats.begin(), formats.end()), formats.end());
    for (const u16 format : formats) drop(format);
}

}  // namespace

Vector<u16> CFPartBuilder::DeleteParagraphRange(u16 first, u16 last) {
    RemoveParagraphRuns(first, last);
    const Vector<u16> removedIds = RemoveCharRuns(first, last);
    MovePositionsDown(first, last);
    RemoveObjects(first, last);
    m_text.erase(first - 1u, u32{last} + 1 - first);
    return OrphanedIds(removedIds);
}

// The range must be whole paragraphs.
void CFPartBuilder::RemoveParagraphRuns(u16 first, u16 last) {
    const auto from = std::ranges::find_if(m_paraRuns, [&](const FI_PARARUN& run) { return run.last >= first; });
    Require(from != m_paraRuns.end() && from->first == first, ErrorCode::kInternal);
    auto to = from;
    while (to != m_paraRuns.end() && to->last <= last) ++to;
    Require(to != from && std::prev(to)->last == last, ErrorCode::kInternal);
    const u16 count = static_cast<u16>(last + 1 - first);
    Vector<u16> formats;
    for (auto run = from; run != to; ++run) formats.push_back(run->format);
    m_paraRuns.erase(from, to);
    for (FI_PARARUN& run : m_paraRuns) {
        if (run.first > last) run.first -= count, run.last -= count;
    }
    DropEachOnce(std::move(formats), [&](u16 format) { DropUnusedParaFormat(format); });
}

// The runs inside the range go, those that reach over it are cut; the ids of the runs that went are returned.
Vector<u16> CFPartBuilder::RemoveCharRuns(u16 first, u16 last) {
    Vector<u16> removedIds, formats;
    Vector<FI_CHARRUN> kept;
    for (const FI_CHARRUN& run : m_charRuns) {
        if (const std::optional<FI_CHARRUN> cut = CutRun(run, first, last)) {
            kept.push_back(*cut);
        } else {
            removedIds.push_back(run.recordId);
            formats.push_back(run.format);
        }
    }
    m_charRuns = std::move(kept);
    for (size_t run = m_charRuns.size(); run-- > 1;) MergeWithPrevious(run);
    DropEachOnce(std::move(formats), [&](u16 format) { DropUnusedCharFormat(format); });
    return removedIds;
}

void CFPartBuilder::MovePositionsDown(u16 first, u16 last) {
    const u32 count = u32{last} + 1 - first;
    for (FI_SECTIONRUN& entry : m_sectionRuns) {
        if (entry.position < first) continue;
        Require(entry.first > last, ErrorCode::kInternal);
        entry.first -= static_cast<u16>(count);
        entry.position -= static_cast<u16>(count);
    }
    if (m_lastSectionPosition > last) m_lastSectionPosition -= count;
    // Both are boundaries after a character: one that the range ends at moves down with what follows it.
    if (m_lastFlushLength >= last) m_lastFlushLength -= count;
    if (m_paragraphStart >= last) m_paragraphStart -= count;
}

// The objects of the removed paragraphs go with them; later anchors move with their text.
void CFPartBuilder::RemoveObjects(u16 first, u16 last) {
    const u32 count = u32{last} + 1 - first;
    const auto before = std::ranges::count(m_text.begin(), m_text.begin() + (first - 1u), kObjectCharacter);
    const auto inside =
        std::ranges::count(m_text.begin() + (first - 1u), m_text.begin() + (first - 1u + count), kObjectCharacter);
    m_objects.erase(m_objects.begin() + before, m_objects.begin() + before + inside);
    std::erase_if(m_floating, [&](const HostFloatingObject& object) {
        return object.head.anchor >= first && object.head.anchor <= last;
    });
    for (HostFloatingObject& object : m_floating) {
        if (object.head.anchor > last) object.head.anchor = static_cast<u16>(object.head.anchor - count);
    }
}

// The records of removed runs that no run left carries.
Vector<u16> CFPartBuilder::OrphanedIds(const Vector<u16>& removedIds) const {
    Vector<u16> orphans;
    for (const u16 id : removedIds) {
        const bool carried = std::ranges::any_of(m_charRuns, [&](const FI_CHARRUN& run) { return run.recordId == id; });
        if (id != 0 && !carried && std::ranges::find(orphans, id) == orphans.end()) orphans.push_back(id);
    }
    return orphans;
}

}  // namespace pvword

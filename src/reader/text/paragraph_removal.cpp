#include <algorithm>

#include "platform/base/arithmetic.h"
#include "platform/base/error.h"
#include "reader/text/part_builder.h"

// Removing whole paragraphs from the part being built, as the table builder does with the text of merged cells.
namespace pvword {
namespace {

// A position behind the removed characters first..last moves down by their number; one inside goes to first - 1.
u32 Moved(u32 position, u32 first, u32 last) {
    if (position > last) return position - (last - first + 1);
    return position >= first ? first - 1 : position;
}

// The first position of a stretch: one inside the range starts where the range was.
u32 MovedStart(u32 position, u32 first, u32 last) {
    if (position > last) return position - (last - first + 1);
    return std::min(position, first);
}

}  // namespace

void CFPartBuilder::RemoveParagraphRuns(u32 first, u32 last) {
    const auto begin = std::ranges::find_if(m_paraRuns, [&](const FI_PARARUN& run) { return run.last >= first; });
    Require(begin != m_paraRuns.end() && begin->first == first, ErrorCode::kInternal);
    auto end = begin;
    while (end != m_paraRuns.end() && end->last <= last) ++end;
    Require(end != begin && (end - 1)->last == last, ErrorCode::kInternal);
    Vector<u16> formats;
    for (auto run = begin; run != end; ++run) formats.push_back(run->format);
    const auto after = m_paraRuns.erase(begin, end);
    const u32 count = last - first + 1;
    for (auto run = after; run != m_paraRuns.end(); ++run) {
        run->first -= count;
        run->last -= count;
    }
    std::ranges::sort(formats, std::greater<>());
    for (const u16 format : formats) DropUnusedParaFormat(format);
}

// Runs inside the range go, runs across it are cut to what lies outside; the ids of records that no run carries
// any more are returned.
Vector<u16> CFPartBuilder::RemoveCharRuns(u32 first, u32 last) {
    Vector<FI_CHARRUN> kept;
    Vector<FI_CHARRUN> gone;
    kept.reserve(m_charRuns.size());
    for (FI_CHARRUN run : m_charRuns) {
        const u32 runFirst = run.first, runLast = u32{run.first} + run.count;  // one past its last
        const u32 overlap =
            runLast > first && runFirst <= last ? std::min(runLast, last + 1) - std::max(runFirst, first) : 0;
        if (run.count != 0 && overlap == run.count) {
            gone.push_back(run);
            continue;
        }
        run.first = Narrow<u16>(MovedStart(runFirst, first, last));
        run.count = Narrow<u16>(run.count - overlap);
        kept.push_back(run);
    }
    m_charRuns = std::move(kept);
    for (size_t run = m_charRuns.size(); run-- > 1;) MergeWithPrevious(run);
    Vector<u16> orphans;
    std::ranges::sort(gone, std::greater<>(), [](const FI_CHARRUN& run) { return u16{run.format}; });
    for (const FI_CHARRUN& run : gone) {
        const bool carried =
            std::ranges::any_of(m_charRuns, [&](const FI_CHARRUN& r) { return r.recordId == run.recordId; });
        if (run.recordId != 0 && !carried && std::ranges::find(orphans, u16{run.recordId}) == orphans.end())
            orphans.push_back(run.recordId);
        DropUnusedCharFormat(run.format);
    }
    return orphans;
}

Vector<u16> CFPartBuilder::DeleteParagraphRange(u32 first, u32 last) {
    Require(first >= 1 && first <= last && last <= Length(), ErrorCode::kInternal);
    RemoveParagraphRuns(first, last);
    Vector<u16> orphans = RemoveCharRuns(first, last);
    for (FI_SECTIONRUN& entry : m_sectionRuns) {
        Require(entry.position < first || entry.position > last, ErrorCode::kInternal);
        entry.first = Narrow<u16>(MovedStart(entry.first, first, last));
        entry.position = Narrow<u16>(Moved(entry.position, first, last));
    }
    m_lastFlushLength = Moved(m_lastFlushLength, first, last);
    m_paragraphStart = Moved(m_paragraphStart, first, last);
    m_lastSectionPosition = Moved(m_lastSectionPosition, first, last);
    m_text.erase(first - 1, last - first + 1);
    return orphans;
}

}  // namespace pvword

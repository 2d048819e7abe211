/*
 * Text is appended first, and a run is then closed over whatever came after the previous run's
 * end, so character runs lie end to end. Runs refer to their interned formats by index, which is
 * why dropping a format also renumbers the runs. The editing methods change the run list in place
 * or rebuild it, then merge neighbours that have come to look alike. Reset empties the builder for
 * the next part.
 */
#include "reader/text/part_builder.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

constexpr u32 kWhite = 0xFFFFFF;

// The bytes of a run from its baseline on, which decide whether two runs may become one.
ByteSpan LookBytes(const FI_CHARRUN& run) { return BytesOf(run).subspan(offsetof(FI_CHARRUN, baseline)); }

bool IsAutomatic(const FI_CHARRUN& run) {
    return run.color == FI_CHARRUN::kAutomaticColor && run.shading == FI_CHARRUN::kNoShading;
}

FI_CHARRUN Slice(FI_CHARRUN run, u32 first, u32 last) {
    run.first = static_cast<u16>(first);
    run.count = static_cast<u16>(last + 1 - first);
    return run;
}

}  // namespace

bool RunsLookAlike(const FI_CHARRUN& a, const FI_CHARRUN& b) {
    return a.format == b.format && SameBytes(LookBytes(a), LookBytes(b));
}

// For an empty run this is the position before its start: first 6 and count 0 give 5, so the next
// run starts at 6 as well.
u16 RunLast(const FI_CHARRUN& run) { return static_cast<u16>(run.first + run.count - 1); }

CFPartBuilder::CFPartBuilder() {
    m_text.reserve(kTextRoom);
    m_charRuns.reserve(20);
    m_paraRuns.reserve(100);
}

bool CFPartBuilder::NeedsCharRun(bool force, bool recordOpen) const {
    return GrewSinceRunClosed() || (force && (recordOpen || (Empty() && m_charRuns.empty())));
}

void CFPartBuilder::CloseCharRun(const RunLook& look, const AttachedRecord& record) {
    if (m_terminated) return;
    m_lastFlushLength = Length();
    FI_CHARRUN run = look.run;
    run.format = m_charFormats.Intern(look.format);
    run.recordId = record.id;
    run.recordFlag = record.flag;
    run.recordKind = record.kind;
    const u32 first = m_charRuns.empty() ? 1 : u32{RunLast(m_charRuns.back())} + 1;
    run.first = Narrow<u16>(first);
    run.count = Narrow<u16>(i64{Length()} + 1 - first);
    if (!m_charRuns.empty() && RunsLookAlike(m_charRuns.back(), run)) {
        // No format is left unused here, since look-alike runs share one index. With a last run
        // 4..6 and a length of 9, its count becomes 9 + 1 - 4 = 6.
        FI_CHARRUN& last = m_charRuns.back();
        last.count = Narrow<u16>(i64{Length()} + 1 - last.first);
        return;
    }
    m_charRuns.push_back(run);
}

void CFPartBuilder::CloseParagraphRun(const FI_PARAFORMAT& format, u16 styleId) {
    FI_PARARUN run{};
    run.format = m_paraFormats.Intern(format);
    run.first = Narrow<u16>(m_paragraphStart + 1);
    run.last = Narrow<u16>(Length());
    run.styleId = styleId;
    // Moves only after the run has taken its start from it: start 20 and length 35 give the run
    // 21..35, and the next begins at 36.
    m_paragraphStart = Length();
    m_paraRuns.push_back(run);
}

void CFPartBuilder::AddSectionRun(u16 section) {
    FI_SECTIONRUN entry{};
    entry.section = section;
    entry.first = Narrow<u16>(m_lastSectionPosition + 1);
    // Each entry takes at least one position, even without new text: after an entry ending at 10,
    // a second one at length 10 becomes 11..11.
    entry.position = Narrow<u16>(std::max(Length(), m_lastSectionPosition + 1));
    m_lastSectionPosition = entry.position;
    m_sectionRuns.push_back(entry);
}

bool CFPartBuilder::SectionRunEndsHere() const {
    // An earlier entry can be the match, because a later one may have been pushed past the end of
    // the text.
    return std::ranges::any_of(m_sectionRuns, [&](const FI_SECTIONRUN& entry) { return entry.position == Length(); });
}

void CFPartBuilder::WhitenRunRange(u16 first, u16 last) {
    Vector<FI_CHARRUN> runs;
    runs.reserve(m_charRuns.size() + 2);
    for (const FI_CHARRUN& run : m_charRuns) {
        const u32 runFirst = run.first, runLast = u32{run.first} + run.count - 1;
        if (run.count == 0 || !IsAutomatic(run) || runLast < first || runFirst > last) {
            runs.push_back(run);
            continue;
        }
        // Whitening 8..10 in a run 5..14 gives 5..7, a white 8..10 and 11..14.
        if (runFirst < first) runs.push_back(Slice(run, runFirst, first - 1u));
        FI_CHARRUN inside = Slice(run, std::max<u32>(runFirst, first), std::min<u32>(runLast, last));
        inside.color = kWhite;
        runs.push_back(inside);
        if (runLast > last) runs.push_back(Slice(run, last + 1u, runLast));
    }
    m_charRuns = std::move(runs);
    // Goes from the back, so that erasing a run never shifts a pair still to be compared.
    for (size_t run = m_charRuns.size(); run-- > 1;) MergeWithPrevious(run);
}

bool CFPartBuilder::MergeWithPrevious(size_t run) {
    if (run == 0 || run >= m_charRuns.size() || !RunsLookAlike(m_charRuns[run - 1], m_charRuns[run])) return false;
    m_charRuns[run - 1].count = Narrow<u16>(u32{m_charRuns[run - 1].count} + m_charRuns[run].count);
    m_charRuns.erase(m_charRuns.begin() + static_cast<ptrdiff_t>(run));
    return true;
}

Vector<u16> CFPartBuilder::RemoveEmptyRuns() {
    Vector<u16> orphans;
    for (size_t at = 0; at + 1 < m_charRuns.size();) {
        if (m_charRuns[at].count != 0 || m_charRuns[at + 1].count != 0) {
            ++at;
            continue;
        }
        // Copied because the erase below reuses the slot. The index stays put afterwards, so of
        // three empty runs in a row only the last remains.
        const FI_CHARRUN removed = m_charRuns[at];
        const bool carried = (at > 0 && m_charRuns[at - 1].recordId == removed.recordId) ||
                             m_charRuns[at + 1].recordId == removed.recordId;
        m_charRuns.erase(m_charRuns.begin() + static_cast<ptrdiff_t>(at));
        if (removed.recordId != 0 && !carried) orphans.push_back(removed.recordId);
        DropUnusedCharFormat(removed.format);
    }
    return orphans;
}

// Call it after the run has left the list, and once per index: a second call could hit the format
// that moved into its place.
void CFPartBuilder::DropUnusedCharFormat(u16 index) {
    if (std::ranges::any_of(m_charRuns, [&](const FI_CHARRUN& run) { return run.format == index; })) return;
    m_charFormats.Erase(index);
    for (FI_CHARRUN& run : m_charRuns) {
        // After format 2 is erased, old format 3 is found at 2.
        if (run.format > index) run.format -= 1;
    }
}

void CFPartBuilder::DropUnusedParaFormat(u16 index) {
    if (std::ranges::any_of(m_paraRuns, [&](const FI_PARARUN& run) { return run.format == index; })) return;
    m_paraFormats.Erase(index);
    for (FI_PARARUN& run : m_paraRuns) {
        if (run.format > index) run.format -= 1;
    }
}

void CFPartBuilder::AppendObject(HostItem item) {
    // The nth such character belongs to the nth item; RemoveObjects counts characters to find the
    // items to erase.
    m_text.push_back(kObjectCharacter);
    m_objects.push_back(std::move(item));
}

void CFPartBuilder::Reset() {
    m_text.clear();
    m_lastFlushLength = m_paragraphStart = m_lastSectionPosition = 0;
    m_terminated = m_splitRequested = false;
    m_charRuns.clear();
    m_charFormats.Clear();
    m_paraRuns.clear();
    m_paraFormats.Clear();
    m_sectionRuns.clear();
    m_objects.clear();
    m_floating.clear();
    ++m_resets;
}

}  // namespace pvword

/*
 * Translates section properties into the records of the host, keeps track of the section the walk
 * is in, and lays out the header table of the older formats. FixSectionProps repairs the
 * properties first and then fills page, columns and borders, each step adding to the flags,
 * options and size of the same record. CFSectionTable::Init must have created the entries before
 * that, and Advance then moves through them as section breaks are met.
 */
#include "reader/story/sections.h"

#include <algorithm>

namespace pvword {
namespace {

constexpr u16 kDefaultDistance = 720;
constexpr u32 kAutomaticBorderColor = 0x40000000;

// Negative values are cleared before the sums are tested: as unsigned numbers they would be huge
// and take a good opposite margin down with them.
void RepairMargins(CWSep& sep) {
    const auto notNegative = [](u32& value) {
        if (static_cast<i32>(value) < 0) value = 0;
    };
    notNegative(sep.dxaLeft);
    notNegative(sep.dyaTop);
    notNegative(sep.dxaRight);
    notNegative(sep.dyaBottom);
    // Margins that leave no room for text are both dropped: 7000 and 6000 on a page 12240 wide add
    // up to 13000, so both become 0. The sum is formed in 64 bits so that it cannot wrap.
    if (u64{sep.dxaLeft} + sep.dxaRight >= sep.xaPage) sep.dxaLeft = sep.dxaRight = 0;
    if (u64{sep.dyaTop} + sep.dyaBottom >= sep.yaPage) sep.dyaTop = sep.dyaBottom = 0;
    if (sep.dyaHdrTop >= sep.yaPage / 2) sep.dyaHdrTop = kDefaultDistance;
    if (sep.dyaHdrBottom >= sep.yaPage / 2) sep.dyaHdrBottom = kDefaultDistance;
    if (sep.ccolM1 == 0) sep.fEvenlySpaced = 1;
}

// Assigns flags and pageOptions outright, so it has to run before the column and border steps,
// which add bits to them.
void FillPage(HostSectionRecord& record, const CWSep& sep) {
    record.flags = 0;
    record.headerDistance = record.headerDistance2 = static_cast<u16>(sep.dyaHdrTop);
    record.footerDistance = record.footerDistance2 = static_cast<u16>(sep.dyaHdrBottom);
    record.pageWidth = sep.xaPage;
    record.pageHeight = sep.yaPage;
    record.leftMargin = static_cast<u16>(sep.dxaLeft);
    record.topMargin = static_cast<u16>(sep.dyaTop);
    record.rightMargin = static_cast<u16>(sep.dxaRight);
    record.bottomMargin = static_cast<u16>(sep.dyaBottom);
    const bool pageStart = sep.bkc == 2 || sep.bkc == 3 || sep.bkc == 4;
    record.pageOptions = (pageStart ? HostSectionRecord::kPageStart : HostSectionRecord::kContinuousStart) |
                         (sep.dmOrientPage == 2 ? HostSectionRecord::kLandscape : HostSectionRecord::kPortrait);
}

void FillColumns(SectionEntry& section) {
    const CWSep& sep = section.sep;
    HostSectionRecord& record = section.record;
    record.size += sizeof(HostColumnBlock);
    section.columns.count = static_cast<u16>(section.ColumnCount());
    if (sep.ccolM1 == 0) {
        record.pageOptions |= HostSectionRecord::kEvenColumns;
        return;
    }
    if (sep.fLBetween) section.columns.lineBetween = HostColumnBlock::kLine;
    if (sep.fEvenlySpaced) {
        section.columns.spacing = static_cast<u32>(sep.dxaColumns);
        record.pageOptions |= HostSectionRecord::kEvenColumns;
        return;
    }
    // Uneven columns are followed by a 4-byte width for each column and a 4-byte spacing between
    // neighbours: three columns take 3 * 4 + 2 * 4 = 20 bytes, which is 8 * 3 - 4.
    record.size += 8 * section.ColumnCount() - 4;
    record.flags |= HostSectionRecord::kColumnWidths | HostSectionRecord::kColumnSpacings;
}

void FillBorders(SectionEntry& section, u32 pageBorderFlags) {
    const CWSep& sep = section.sep;
    section.record.flags |= HostSectionRecord::kBorders;
    section.record.size += sizeof(HostBorderBlock);
    HostBorderBlock& block = section.borders;
    const Brc* bySide[] = {&sep.brcLeft, &sep.brcTop, &sep.brcRight, &sep.brcBottom};
    for (size_t side = 0; side < 4; ++side) {
        const Brc& brc = *bySide[side];
        block.width[side] = static_cast<u16>(BrcWidthTwips(brc, true));
        block.distance[side] = static_cast<u16>(kBrcSpace.Of(brc.flags) * 20);
        // A colour above 0xFFFFFF has its top byte in use and is no plain colour value, so the
        // host's automatic colour stands in for it.
        block.color[side] = brc.cv > 0xFFFFFF ? kAutomaticBorderColor : u32{brc.cv};
    }
    // The bits are added, not merged, so pageBorderFlags must not hold 1, 8 or 16 already. With 0
    // passed in, an applyTo of 2 and an offset origin of 0 give 17.
    u32 flags = pageBorderFlags;
    const u32 applyTo = CWSep::kPgbApplyTo.Of(sep.pgbProp);
    if (applyTo == 1) flags += 8;
    if (applyTo == 2) flags += 16;
    if (CWSep::kPgbOffsetFrom.Of(sep.pgbProp) == 0) flags += 1;
    block.flags = flags;
}

}  // namespace

// The size counts the bare record at first; FixSectionProps adds the blocks that follow it.
// Distances and margins read as not set until then.
SectionEntry::SectionEntry() {
    sep.Reset(nullptr);
    record.size = record.headerLength = sizeof(HostSectionRecord);
    record.headerDistance = record.headerDistance2 = record.footerDistance = record.footerDistance2 =
        HostSectionRecord::kNotSet;
    record.leftMargin = record.topMargin = record.rightMargin = record.bottomMargin = HostSectionRecord::kNotSet;
    columns.count = 1;
    borders.length = sizeof(HostBorderBlock);
    for (auto& color : borders.color) color = kAutomaticBorderColor;
}

// Call it once for an entry, because the record size grows with each call. The margins must be
// repaired before FillPage narrows them to 16 bits.
void FixSectionProps(SectionEntry& section, u32 pageBorderFlags) {
    RepairMargins(section.sep);
    FillPage(section.record, section.sep);
    FillColumns(section);
    FillBorders(section, pageBorderFlags);
    section.record.pageOptions |=
        section.sep.fPgnRestart ? HostSectionRecord::kRestartNumbering : HostSectionRecord::kContinueNumbering;
}

// A page of 12240 with margins of 1440 leaves 9360; two even columns 720 apart get (9360 - 720) /
// 2 = 4320. Uneven columns have no common width and give 0. Signed 64-bit arithmetic lets
// oversized margins end at 0 instead of wrapping.
u32 ColumnWidth(const CFSectionTable& sections, StoryKind story) {
    if (sections.Count() == 0) return 0;
    const CWSep& sep = sections.At(std::min(sections.CurrentIndex(), sections.Count() - 1)).sep;
    const i64 text = std::max<i64>(i64{sep.xaPage} - sep.dxaRight - sep.dxaLeft, 0);
    if (story == StoryKind::kHeaders) return static_cast<u32>(text);
    if (story != StoryKind::kMain) return 0;
    if (sep.ccolM1 == 0) return static_cast<u32>(text);
    if (!sep.fEvenlySpaced) return 0;
    const i64 columns = i64{sep.ccolM1} + 1;
    return static_cast<u32>(std::max<i64>((text - (columns - 1) * sep.dxaColumns) / columns, 0));
}

// Stored CPs 0, 10, 25, 26 with document flags 0 and section flags 3 give six entries of 0, then
// 0, 10, 25, 25, 25, 25, and the closing 25, 26. The even header is thus 0 to 10, the odd header
// 10 to 25, and the others are empty. Fewer than two CPs leave the table unusable.
void HeaderTable::AssignOlder(const Vector<u32>& stored, u8 documentFlags, const Vector<u8>& sectionFlags) {
    m_cps.clear();
    if (stored.size() < 2) return;
    // A sub-story that exists takes the next stored CP; one that does not begins, empty, where the next begins.
    const size_t closing = stored.size() - 2;
    size_t next = 0;
    const auto expand = [&](u8 flags) {
        for (u32 bit = 1; bit <= 0x20; bit <<= 1) {
            m_cps.push_back(stored[std::min(next, closing)]);
            // Flags that name more sub-stories than there are CPs stop at the closing one, so the
            // surplus comes out empty.
            if ((flags & bit) != 0 && next < closing) ++next;
        }
    };
    expand(documentFlags);
    for (const u8 flags : sectionFlags) expand(flags);
    m_cps.push_back(stored[stored.size() - 2]);
    m_cps.push_back(stored[stored.size() - 1]);
}

void CFSectionTable::Init(u32 count, const DocumentDefaults* defaults) {
    m_sections.clear();
    m_sections.resize(count);
    for (u32 i = 0; i < count; ++i) {
        m_sections[i].index = i;
        m_sections[i].sep.Reset(defaults);
    }
    if (count != 0) m_sections[0].sep.pgnStart = 1;
    m_current = 0;
    m_nextBreak.reset();
}

// The last section gets no expected break: with three sections, moving to index 1 expects the end
// of that section, moving to index 2 expects none. Surplus marks still raise the index past the
// table, which PastLast reports, and leave currentSep as it was.
void CFSectionTable::Advance(bool inMainStory, CWSep& currentSep) {
    const u32 next = m_current + 1;
    m_nextBreak.reset();
    if (next + 1 < Count() && inMainStory) m_nextBreak = m_sections[next].endCp;
    if (next < Count()) currentSep = m_sections[next].sep;
    m_current = next;
}

}  // namespace pvword

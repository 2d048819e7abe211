/*
 * Writes the tables that tell Word where each section begins and how it looks. WritePlcfSed must
 * run first: it lays down the section positions and descriptors without property offsets and keeps
 * the table's place in m_plcfSed. WriteSectionProperties then appends each section's property list
 * to the document stream and patches its offset into the descriptor, so both calls need the same
 * sections. BuildSepx also folds the page-border flags into m_options, so the order of the
 * sections matters, and BorderOptions is settled only once they have been built.
 */
#include "writer/format/section_properties.h"

#include "common/limits.h"
#include "common/msdoc/colour.h"
#include "common/msdoc/sed.h"
#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "writer/format/border.h"

namespace pvword::fltexp {

namespace {

// The host's page-border flags.
constexpr u32 kFromText = 0x1;
constexpr u32 kAroundFooter = 0x2;
constexpr u32 kAroundHeader = 0x4;
constexpr u32 kFirstPageOnly = 0x8;
constexpr u32 kAllButFirstPage = 0x10;

// [MS-DOC] 2.9.198 SPgbPropOperand: pgbApplyTo in the low bits, pgbOffsetFrom 1 (the page edge) as 0x20.
constexpr u16 kPgbFromPageEdge = 0x20;

// A Brc's colour is a COLORREF or automatic: the host's automatic and no-colour values are not colours to Word.
Colorref BrcColour(u32 colour) { return colour > 0xFFFFFF ? kAutoColor : colour; }

struct BorderSide {
    HostSide side;
    u16 brc80Sprm;
    u16 brcSprm;
};
constexpr BorderSide kSides[] = {{kTopSide, sprm::kSBrcTop80, sprm::kSBrcTop},
                                 {kLeftSide, sprm::kSBrcLeft80, sprm::kSBrcLeft},
                                 {kBottomSide, sprm::kSBrcBottom80, sprm::kSBrcBottom},
                                 {kRightSide, sprm::kSBrcRight80, sprm::kSBrcRight}};

// The width is read as a signed 16-bit number, so 0xFFFF is -1 and counts, like zero, as no
// border.
bool SidePresent(const HostBorderBlock& borders, HostSide side) { return static_cast<i16>(borders.width[side]) > 0; }

// First page only wins if both page flags are set, and 0 stands for all pages. Flags 0x8 give 1 |
// 0x20 = 0x21; flags 0x1 alone give 0, for which WritePageBorders writes nothing.
u16 PageBorderProperty(u32 flags) {
    u16 property = 0;
    if (flags & kFirstPageOnly) {
        property = 1;
    } else if (flags & kAllButFirstPage) {
        property = 2;
    }
    if (!(flags & kFromText)) property |= kPgbFromPageEdge;
    return property;
}

void WriteColumns(ByteWriter& out, const HostSectionView& view) {
    // Word's sections hold at most 45 columns; a host section with more keeps its first 45.
    const u32 columns = std::min<u32>(view.columns.count, kMaxColumns);
    if (columns <= 1) return;
    // The operand is the number of columns less one, so two columns are written as 1.
    out.U16(sprm::kSCcolumns).U16(static_cast<u16>(columns - 1));
    if (view.columns.lineBetween == HostColumnBlock::kLine) out.U16(sprm::kSLBetween).U8(1);
    if (view.header.pageOptions & HostSectionRecord::kEvenColumns) {
        out.U16(sprm::kSDxaColumns).U16(Saturate<u16>(view.columns.spacing));
        return;
    }
    out.U16(sprm::kSFEvenlySpaced).U8(0);
    // A gap follows every column but the last, whose width is therefore written after the loop:
    // three columns give widths 0, 1 and 2 but only gaps 0 and 1.
    for (u32 k = 0; k + 1 < columns; ++k) {
        out.U16(sprm::kSDxaColWidth).U8(static_cast<u8>(k)).U16(Saturate<u16>(view.ColumnWidth(k)));
        out.U16(sprm::kSDxaColSpacing).U8(static_cast<u8>(k)).U16(Saturate<u16>(view.ColumnSpacing(k)));
    }
    out.U16(sprm::kSDxaColWidth).U8(static_cast<u8>(columns - 1)).U16(Saturate<u16>(view.ColumnWidth(columns - 1)));
}

}  // namespace

void CFSectionTable::WritePlcfSed(WordStream& table, FibImage& fib, std::span<const FE_SECTION> sections, u32 lastCp,
                                  std::span<const u32> hdd) {
    const auto count = static_cast<u32>(sections.size());
    m_plcfSed = table.End();
    ByteWriter out = table.Appender();
    // The first section begins at 0 whatever its startCp says, so that no text lies before the
    // first section.
    for (u32 i = 0; i < count; ++i) out.U32(i == 0 ? 0 : sections[i].startCp);
    out.U32(lastCp);
    for (u32 i = 0; i < count; ++i) out.Write(Sed{0, Sed::kNoSepx, 0, 0});
    // The size is count + 1 positions of 4 bytes and count descriptors of 12: for three sections
    // 16 + 36 = 52.
    fib.SetSlot(FibSlot::kPlcfSed, m_plcfSed, 16 * count + 4);
    if (hdd.empty()) return;
    const u32 plcfHdd = table.End();
    for (const u32 cp : hdd) out.U32(cp);
    fib.SetSlot(FibSlot::kPlcfHdd, plcfHdd, table.End() - plcfHdd);
}

void CFSectionTable::WriteSectionProperties(WordStreams& streams, std::span<const FE_SECTION> sections) {
    const auto count = static_cast<u32>(sections.size());
    for (u32 i = 0; i < count; ++i) {
        const Bytes grpprl = BuildSepx(sections[i]);
        if (grpprl.empty()) continue;
        const u32 sepx = streams.document.End();
        streams.document.Appender().U16(Narrow<u16>(grpprl.size())).Append(grpprl);
        // Skips the count + 1 positions and the descriptors before this one: with three sections,
        // the second descriptor lies 16 + 12 = 28 bytes into the table. A count other than the one
        // given to WritePlcfSed would patch the wrong bytes.
        const u32 sed = m_plcfSed + 4 * (count + 1) + sizeof(Sed) * i;
        streams.table.PatchAt(sed + offsetof(Sed, fcSepx), BytesOf(le32(sepx)));
    }
}

Bytes CFSectionTable::BuildSepx(const FE_SECTION& section) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    const HostSectionView& view = section.view;
    if (const std::optional<HostBorderBlock> borders = view.Borders()) {
        NoteBorderOptions(*borders);
        WritePageBorders(out, *borders);
    }
    if (section.restartNumbering) {
        out.U16(sprm::kSFPgnRestart).U8(1);
        // This operand has only 16 bits; the full number follows in kSPgnStart at the end of the
        // list. A start of 70000 is 65535 here and 70000 there.
        out.U16(sprm::kSPgnStart97).U16(Saturate<u16>(section.firstPageNumber));
    }
    if (view.header.pageOptions & HostSectionRecord::kLandscape) out.U16(sprm::kSBOrientation).U8(2);
    out.U16(sprm::kSXaPage).U16(Saturate<u16>(section.pageWidth));
    out.U16(sprm::kSYaPage).U16(Saturate<u16>(section.pageHeight));
    out.U16(sprm::kSDxaLeft).U16(Saturate<u16>(section.margins[kLeftMargin]));
    out.U16(sprm::kSDyaTop).U16(Saturate<u16>(section.margins[kTopMargin]));
    out.U16(sprm::kSDxaRight).U16(Saturate<u16>(section.margins[kRightMargin]));
    out.U16(sprm::kSDyaBottom).U16(Saturate<u16>(section.margins[kBottomMargin]));
    if (section.titlePage) out.U16(sprm::kSFTitlePage).U8(1);
    out.U16(sprm::kSDyaHdrTop).U16(Saturate<u16>(section.headerDistance));
    out.U16(sprm::kSDyaHdrBottom).U16(Saturate<u16>(section.footerDistance));
    const u32 start = view.header.pageOptions & (HostSectionRecord::kContinuousStart | HostSectionRecord::kPageStart);
    // Continuous (0) needs kContinuousStart without kPageStart; both bits or neither give a new
    // page (2).
    out.U16(sprm::kSBkc).U8(start == HostSectionRecord::kContinuousStart ? 0 : 2);
    WriteColumns(out, view);
    if (section.restartNumbering) out.U16(sprm::kSPgnStart).U32(section.firstPageNumber);
    return grpprl;
}

void CFSectionTable::WritePageBorders(ByteWriter& out, const HostBorderBlock& borders) const {
    // The older border form holds a palette index instead of a colour, hence the nearest match.
    // The second loop repeats each side with its full colour, and as Word applies sprms in order,
    // the later form prevails where it is known.
    const auto brc80 = [&](HostSide side) {
        return MakeBrc80(static_cast<u16>(borders.width[side]), kBrcSingle,
                         static_cast<u8>(NearestIco(borders.color[side])), borders.distance[side]);
    };
    for (const BorderSide& side : kSides) {
        if (SidePresent(borders, side.side)) out.U16(side.brc80Sprm).Write(brc80(side.side));
    }
    const u16 property = PageBorderProperty(borders.flags);
    if (property != 0) out.U16(sprm::kSPgbProp).U16(property);
    for (const BorderSide& side : kSides) {
        if (!SidePresent(borders, side.side)) continue;
        const Brc brc = MakeBrc(BrcColour(borders.color[side.side]), static_cast<u16>(borders.width[side.side]),
                                kBrcSingle, borders.distance[side.side]);
        // The newer border sprms have a variable-length operand, so a length byte has to come
        // first; the older ones are fixed at four bytes and have none.
        out.U16(side.brcSprm).U8(sizeof brc).Write(brc);
    }
}

// The first section measured from the text settles the options; before it, the first measured from the page edge
// may only switch them off.
void CFSectionTable::NoteBorderOptions(const HostBorderBlock& borders) {
    const bool aroundHeader = (borders.flags & kAroundHeader) != 0;
    const bool aroundFooter = (borders.flags & kAroundFooter) != 0;
    if (borders.flags & kFromText) {
        if (m_measuredFromTextSeen) return;
        m_measuredFromTextSeen = true;
        // Replaces whatever a section measured from the page edge left behind: if that one
        // switched both options off, a first from-text section with flags 0x7 switches them on
        // again.
        m_options = {aroundHeader, aroundFooter};
    } else if (!m_measuredFromTextSeen && !m_measuredFromEdgeSeen) {
        m_measuredFromEdgeSeen = true;
        m_options.aroundHeader = m_options.aroundHeader && aroundHeader;
        m_options.aroundFooter = m_options.aroundFooter && aroundFooter;
    }
}

}  // namespace pvword::fltexp

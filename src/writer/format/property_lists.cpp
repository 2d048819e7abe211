/*
 * Turns the writer's paragraph and run state into Word property lists that hold the differences
 * from the style. A paragraph goes through CheckBorderJoin first, which sets the flags for the
 * line between, then BuildPapx, which collects the sprms in a local buffer and lets FinishPapx
 * frame them. BuildChpx does the same for a run with a one-byte length in front. Each result stays
 * in a member buffer until the next build or load replaces it. Style-sheet mode changes the
 * framing, keeps all tab stops in use and leaves out the newer shading sprm.
 */
#include "writer/format/property_lists.h"

#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "writer/format/border.h"

namespace pvword::fltexp {

namespace {

// A sprm's code tells readers how many operand bytes to expect, so the helper must match the code:
// a wrong width shifts everything after it in the list.
void Sprm8(ByteWriter& out, u16 code, u8 value) { out.U16(code).U8(value); }
void Sprm16(ByteWriter& out, u16 code, u16 value) { out.U16(code).U16(value); }
void Sprm32(ByteWriter& out, u16 code, u32 value) { out.U16(code).U32(value); }

// Compares only the masked bits: right (0x4000) and justify (0xC000) differ by 0x8000, which lies
// within kAlignment.
bool Differs(u16 a, u16 b, u16 bits) { return ((a ^ b) & bits) != 0; }

// [MS-DOC] 2.9.120 Jc: what the host's alignment bits become.
u8 JustificationOf(u16 flags) {
    // Justify is both alignment bits together, so the masked value is matched whole; testing bit
    // by bit would take justified text for right or centred.
    switch (flags & para_flag::kAlignment) {
        case para_flag::kAlignRight: return 2;
        case para_flag::kAlignCentre: return 1;
        case para_flag::kAlignJustify: return 3;
        default: return 0;
    }
}

// [MS-DOC] 2.9.150 LSPD: twips (negative for exactly) or 240ths of a line. Single spacing is 240 of a line: a
// plain 240 twips would read back as at least 12 points.
std::pair<i16, u16> LineSpacingOf(const ParagraphFormat& format) {
    // The top bit selects the unit, and the 15 bits left always fit an i16, also when negated:
    // 0x80F0 is 240 twips, returned as {240, 0}, or {-240, 0} with kExactSpacing.
    if (format.lineSpacing & kLineSpacingInTwips) {
        const i16 twips = static_cast<i16>(format.lineSpacing & ~kLineSpacingInTwips);
        return {(format.flags & para_flag::kExactSpacing) ? static_cast<i16>(-twips) : twips, 0};
    }
    // One percent is 2.4 units, worked out in tenths and rounded by the 5: 100 gives 2405 / 10 =
    // 240 and 102 gives 2453 / 10 = 245. The product is 64 bits wide and the result saturates, as
    // percentages from about 13653 exceed an i16.
    return {Saturate<i16>((i64{format.lineSpacing} * 24 + 5) / 10), 1};
}

// kExactSpacing matters only for spacing in twips. With a percentage a difference in that flag is
// ignored, since LineSpacingOf would give the same result either way.
bool LineSpacingDiffers(const ParagraphFormat& pap, const ParagraphFormat& style) {
    if (pap.lineSpacing != style.lineSpacing) return true;
    return (pap.lineSpacing & kLineSpacingInTwips) && Differs(pap.flags, style.flags, para_flag::kExactSpacing);
}

// [MS-DOC] 2.9.329 TBD: the jc of each of the host's tab kinds.
u8 TabJustificationOf(u8 kind) {
    switch (TabKind(kind)) {
        case TabKind::kLeft: return 0;
        case TabKind::kRight: return 2;
        case TabKind::kCentre: return 1;
        case TabKind::kDecimal: return 3;
        default: return kind == 0 ? 0 : 1;
    }
}

// The kul of the host's underline bits.
u8 UnderlineOf(u8 bits) {
    if (bits == 0) return 0;
    // Words wins over double when both bits are set, so 0x6 gives 2; a nonzero value with neither
    // bit is a single line.
    if (bits & underline_bit::kWords) return 2;
    if (bits & underline_bit::kDouble) return 3;
    return 1;
}

// The paragraph flags that are a sprm of their own each; widow control is any of its three bits.
constexpr std::pair<u16, u16> kFlagSprms[] = {{para_flag::kKeepLines, sprm::kPFKeep},
                                              {para_flag::kKeepWithNext, sprm::kPFKeepFollow},
                                              {para_flag::kPageBreakBefore, sprm::kPFPageBreakBefore},
                                              {para_flag::kWidowControl, sprm::kPFWidowControl}};

// Both generations of an indent sprm. A list paragraph's own indents are read after its level's, and its level was
// made with them: an indent of 0 is written like any other, or the style's would show.
void WriteIndent(ByteWriter& out, std::pair<u16, u16> codes, i16 value, i16 style) {
    // The comparison is with the style's value, not with 0, so going back to 0 from an indented
    // style is written. Negative values keep their two's complement bits: -360 becomes 0xFE98.
    if (value == style) return;
    Sprm16(out, codes.first, static_cast<u16>(value));
    Sprm16(out, codes.second, static_cast<u16>(value));
}

void WriteIndents(ByteWriter& out, const ParagraphFormat& p, const ParagraphFormat& s) {
    WriteIndent(out, {sprm::kPDxaLeft80, sprm::kPDxaLeft}, p.leftIndent, s.leftIndent);
    WriteIndent(out, {sprm::kPDxaRight80, sprm::kPDxaRight}, p.rightIndent, s.rightIndent);
    WriteIndent(out, {sprm::kPDxaLeft180, sprm::kPDxaLeft1}, p.firstLineIndent, s.firstLineIndent);
}

u16 Sides(const ParagraphFormat& format) { return format.borderFlags & border_flag::kSides; }

// Compares how the line is drawn, leaving out which sides have it and whether the box joins the
// next. WriteBorders relies on that to judge each side by itself.
bool SameBorderLine(const ParagraphFormat& a, const ParagraphFormat& b) {
    return !Differs(a.borderFlags, b.borderFlags, border_flag::kLineKind) && a.borderWidth == b.borderWidth &&
           a.borderSpacing == b.borderSpacing;
}

bool SameBorders(const ParagraphFormat& a, const ParagraphFormat& b) {
    return SameBorderLine(a, b) && Sides(a) == Sides(b);
}

Brc80 Brc80Of(const ParagraphFormat& format) {
    const bool isDouble = (format.borderFlags & border_flag::kDouble) != 0;
    return MakeBrc80(format.borderWidth, isDouble ? kBrcDouble : kBrcSingle, 0, format.borderSpacing);
}

struct TabList {
    Vector<TabSetting> stops;

    // Takes stops equal in kind and position out of both lists, one for one, so duplicates are
    // paired off singly. What stays here must be added and what stays in other must be deleted; a
    // stop that changed only its kind stays in both. The two lists must be distinct objects.
    void RemoveCommon(TabList& other) {
        std::erase_if(stops, [&](const TabSetting& stop) {
            const auto found = std::ranges::find(other.stops, stop);
            if (found == other.stops.end()) return false;
            other.stops.erase(found);
            return true;
        });
    }
};

}  // namespace

// Both arguments are kept as references and have to outlive this object.
CFPropertyLists::CFPropertyLists(const DefaultTabs& defaultTabs, WordStream& data)
    : m_defaultTabs(defaultTabs), m_data(data) {}

// Run CheckBorderJoin before this if the line between paragraphs matters, as its flags are only
// read here. The result is in m_papx, and spans taken from Papx() earlier no longer hold.
void CFPropertyLists::BuildPapx(FE_PAP& pap, const FE_FORMAT& style, bool tabsAreDefault,
                                const TableRowProperties* row) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    // Table row ends carry only the row's properties, with istd 0.
    const u16 istd = pap.IsRowEnd() ? 0 : pap.istd;
    if (!pap.IsRowEnd() && !pap.onlyStyle) WriteParagraphProperties(out, pap, style, tabsAreDefault);
    // Stands outside the condition above, so a paragraph with onlyStyle still says that it is in a
    // table and how deep. Leaving that out would drop it from its cell.
    if (pap.tableDepth != 0) {
        Sprm8(out, sprm::kPFInTable, 1);
        Sprm32(out, sprm::kPItap, pap.tableDepth);
        if (pap.innerTableCell) Sprm8(out, sprm::kPFInnerTableCell, 1);
        // The two row end marks exclude each other, and the outer one wins when both flags are
        // set.
        if (pap.tableRowEnd) {
            Sprm8(out, sprm::kPFTtp, 1);
        } else if (pap.innerTableRowEnd) {
            Sprm8(out, sprm::kPFInnerTtp, 1);
        }
        if (pap.IsRowEnd() && row != nullptr) WriteRowProperties(out, *row);
    }
    FinishPapx(pap, istd, grpprl);
}

void CFPropertyLists::WriteParagraphProperties(ByteWriter& out, const FE_PAP& pap, const FE_FORMAT& style,
                                               bool tabsAreDefault) {
    const ParagraphFormat& p = pap.format;
    const ParagraphFormat& s = style.paragraph;
    for (const auto& [bits, code] : kFlagSprms) {
        // The raw bits are compared but the operand is only 0 or 1. Widow control set through
        // different bits in paragraph and style therefore writes a 1 that repeats the style's,
        // which does no harm.
        if (Differs(p.flags, s.flags, bits)) Sprm8(out, code, (p.flags & bits) ? 1 : 0);
    }
    if (Differs(p.flags, s.flags, para_flag::kAlignment)) {
        Sprm8(out, sprm::kPJc80, JustificationOf(p.flags));
        Sprm8(out, sprm::kPJc, JustificationOf(p.flags));
    }
    // A paragraph without a number in a numbered style has override 0 against the style's nonzero
    // one, so the 0 is written and takes the number away.
    if (pap.listOverride != style.listOverride || pap.listLevel != style.listLevel) {
        // The level first: readers that take the list as soon as they meet its override use the level they know.
        Sprm8(out, sprm::kPIlvl, pap.listLevel);
        Sprm16(out, sprm::kPIlfo, static_cast<u16>(pap.listOverride));
    }
    WriteIndents(out, p, s);
    if (p.spaceBefore != s.spaceBefore) Sprm16(out, sprm::kPDyaBefore, p.spaceBefore);
    if (p.spaceAfter != s.spaceAfter) Sprm16(out, sprm::kPDyaAfter, p.spaceAfter);
    if (LineSpacingDiffers(p, s)) {
        const auto [dyaLine, multiple] = LineSpacingOf(p);
        out.U16(sprm::kPDyaLine).I16(dyaLine).U16(multiple);
    }
    WriteBorders(out, pap, s);
    WriteTabs(out, p, style, tabsAreDefault);
}

void CFPropertyLists::WriteBorders(ByteWriter& out, const FE_PAP& pap, const ParagraphFormat& style) const {
    const ParagraphFormat& p = pap.format;
    // Nothing is lost by leaving here: CheckBorderJoin asks for a line between, or for its
    // removal, only when the paragraph or the style has a side.
    if (Sides(p) == 0 && Sides(style) == 0) return;
    const Brc80 brc = Brc80Of(p);
    if (!SameBorders(p, style)) {
        constexpr std::pair<u16, u16> kSides[] = {{border_flag::kTop, sprm::kPBrcTop80},
                                                  {border_flag::kLeft, sprm::kPBrcLeft80},
                                                  {border_flag::kBottom, sprm::kPBrcBottom80},
                                                  {border_flag::kRight, sprm::kPBrcRight80}};
        // A side is written when it is new or drawn differently, and cleared when only the style
        // has it. With one line look, a style with top and bottom and a paragraph with top and
        // left, the top is skipped, the left written and the bottom cleared.
        for (const auto& [side, code] : kSides) {
            const bool inParagraph = (p.borderFlags & side) != 0;
            const bool inStyle = (style.borderFlags & side) != 0;
            if (inParagraph && !(inStyle && SameBorderLine(p, style))) out.U16(code).Write(brc);
            if (!inParagraph && inStyle) out.U16(code).Write(Brc80{});
        }
    }
    // No line between is an empty border: a nil one would read back as a line of an unknown kind.
    if (pap.betweenBorderWanted) out.U16(sprm::kPBrcBetween80).Write(brc);
    if (pap.nilBetweenBorderWanted) out.U16(sprm::kPBrcBetween80).Write(Brc80{});
}

void CFPropertyLists::WriteTabs(ByteWriter& out, const ParagraphFormat& p, const FE_FORMAT& style,
                                bool tabsAreDefault) const {
    if (p.tabs == style.paragraph.tabs) return;
    TabList own;
    // With default tabs the paragraph's own list stays empty, so every explicit stop of the style
    // ends up among the deletions.
    if (!tabsAreDefault) {
        size_t count = 0;
        u32 previous = 0;
        for (size_t i = 0; i < kHostTabStops; ++i) {
            const TabSetting& stop = p.tabs[i];
            // The stops in use come first and in rising order, so an unused stop or a step
            // backwards ends the list.
            if (stop.IsUnused() || stop.position < previous) break;
            // The count runs up to the last stop that is not a default one. Of default, custom,
            // default the first two are kept: only trailing default stops can go. A style keeps
            // them all.
            if (m_styleSheetMode || !m_defaultTabs.IsDefaultStop(stop, previous)) count = i + 1;
            previous = stop.position;
        }
        own.stops.assign(p.tabs.begin(), p.tabs.begin() + static_cast<std::ptrdiff_t>(count));
    }
    TabList inherited;
    inherited.stops.assign(style.paragraph.tabs.begin(),
                           style.paragraph.tabs.begin() + std::min<size_t>(style.tabCount, kHostTabStops));
    own.RemoveCommon(inherited);
    if (own.stops.empty() && inherited.stops.empty()) return;
    // [MS-DOC] 2.9.183 PChgTabsPapxOperand.
    const size_t cb = 1 + 2 * inherited.stops.size() + 1 + 3 * own.stops.size();
    out.U16(sprm::kPChgTabsPapx).U8(static_cast<u8>(cb)).U8(static_cast<u8>(inherited.stops.size()));
    for (const TabSetting& stop : inherited.stops) out.U16(stop.position);
    out.U8(static_cast<u8>(own.stops.size()));
    // All positions come before all kinds, so both loops must go through the stops in the same
    // order.
    for (const TabSetting& stop : own.stops) out.U16(stop.position);
    for (const TabSetting& stop : own.stops) out.U8(TabJustificationOf(stop.kind));
}

// Frames the sprms for where they go. In a page the first byte c stands for 2c - 1 bytes of istd
// and sprms; when it is 0, the next byte c stands for 2c. Either way the whole has an even length.
void CFPropertyLists::FinishPapx(FE_PAP& pap, u16 istd, ByteSpan grpprl) {
    m_papx.clear();
    ByteWriter out(m_papx);
    // Counts the istd's two bytes along with the sprms.
    const size_t n = 2 + grpprl.size();
    if (m_styleSheetMode) {
        out.U16(static_cast<u16>(n)).U16(istd).Append(grpprl);
    } else if (grpprl.empty()) {
        // Without styles a paragraph needs no list at all; one of a style other than the plain one always names it.
        if (istd != 0 || m_hasStyles) out.U8(0).U8(1).U16(istd);
    } else if (n + 2 > kMaxPapxInPage) {
        // [MS-DOC] 2.9.209 PrcData in "Data", and sprmPHugePapx pointing there.
        if (!m_data.Exists()) m_data.Create();
        // The offset must be taken before the append moves the end. Only the sprms go to "Data";
        // the istd stays in the page, and with the 6-byte sprm pointing there it makes the 8 bytes
        // that the 4 announces.
        const u32 offset = m_data.End();
        m_data.Appender().U16(Narrow<u16>(grpprl.size())).Append(grpprl);
        out.U8(0).U8(4).U16(istd);
        Sprm32(out, sprm::kPHugePapx, offset);
        // Kept one higher than the real offset, so that a list at offset 0 still differs from the
        // field's initial 0.
        pap.hugePapxOffset = offset + 1;
    } else if (n % 2 == 0) {
        // Four bytes of sprms give n = 6, written as 0, 3 and the 6 bytes.
        out.U8(0).U8(static_cast<u8>(n / 2)).U16(istd).Append(grpprl);
    } else {
        // Three bytes of sprms give n = 5 and a first byte of 3, as 2 * 3 - 1 = 5.
        out.U8(static_cast<u8>((n + 1) / 2)).U16(istd).Append(grpprl);
    }
}

// Puts back a finished list, framing included, in place of the built one. The span must not point
// into the buffer that is being replaced.
void CFPropertyLists::LoadPapx(ByteSpan papx) { m_papx.assign(papx.begin(), papx.end()); }
void CFPropertyLists::LoadChpx(ByteSpan chpx) { m_chpx.assign(chpx.begin(), chpx.end()); }

// The caller's state is changed: the language flags are cleared once written, so a later run
// copied from it does not repeat the language.
void CFPropertyLists::BuildChpx(FE_CHP& chp, const FE_FORMAT& style, u16 force) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    // The character style is named first, so that the properties after it override what it sets.
    if (chp.charIstd != 0) Sprm16(out, sprm::kCIstd, chp.charIstd);
    WriteLanguage(out, chp.flags);
    chp.flags.languageFixed = chp.flags.languageFromDocument = false;
    WriteRunLook(out, chp, style.character, force);
    WriteRunKind(out, chp);
    m_chpx.clear();
    // The length byte counts the sprms without itself. A run without any leaves m_chpx empty, not
    // with a length of 0.
    if (!grpprl.empty()) ByteWriter(m_chpx).U8(Narrow<u8>(grpprl.size())).Append(grpprl);
}

void CFPropertyLists::WriteRunLook(ByteWriter& out, const FE_CHP& chp, const FE_CHP& s, u16 force) const {
    const auto wanted = [force](bool differs, u16 bit) { return differs || (force & bit) != 0; };
    // Font 0 means none and is skipped even when forced, which also keeps the subtraction from
    // wrapping. Font 3 is written as index 2, for all three character groups alike.
    if (chp.font != 0 && wanted(chp.font != s.font, char_property::kFont)) {
        for (const u16 code : {sprm::kCRgFtc0, sprm::kCRgFtc1, sprm::kCRgFtc2}) Sprm16(out, code, chp.font - 1);
    }
    if (wanted(chp.size != s.size, char_property::kSize)) Sprm16(out, sprm::kCHps, static_cast<u16>(chp.size));
    if (wanted(chp.position != s.position, char_property::kPosition))
        Sprm16(out, sprm::kCHpsPos, static_cast<u16>(chp.position));
    if (wanted(chp.bold != s.bold, char_property::kBold)) Sprm8(out, sprm::kCFBold, chp.bold);
    if (wanted(chp.italic != s.italic, char_property::kItalic)) Sprm8(out, sprm::kCFItalic, chp.italic);
    if (wanted(chp.strike != s.strike, char_property::kStrike)) Sprm8(out, sprm::kCFStrike, chp.strike);
    if (wanted(chp.underline != s.underline, char_property::kUnderline))
        Sprm8(out, sprm::kCKul, UnderlineOf(chp.underline));
    const bool ico = wanted(chp.textIco != s.textIco, char_property::kColour);
    if (ico) Sprm8(out, sprm::kCIco, chp.textIco);
    const bool shd80 = wanted(chp.shading.shd80 != s.shading.shd80, char_property::kBackground);
    if (shd80) Sprm16(out, sprm::kCShd80, chp.shading.shd80);
    // The full colour follows whenever the palette index is written, so the two agree. Two colours
    // that share an index differ only here and write this sprm alone.
    if (ico || chp.textColour != s.textColour) Sprm32(out, sprm::kCCv, chp.textColour);
    // The same pairing for shading: a forced or changed old value brings the full one along. The
    // 10 is two colours of 4 bytes and a pattern of 2.
    if (!m_styleSheetMode && (shd80 || chp.shading != s.shading)) {
        // [MS-DOC] 2.9.248 SHDOperand: cb, then Shd: cvFore, cvBack, ipat.
        out.U16(sprm::kCShd).U8(10).U32(chp.shading.foreground).U32(chp.shading.background).U16(0);
    }
}

// What a run is besides its look: field code, picture, data, special character, embedded object.
void CFPropertyLists::WriteRunKind(ByteWriter& out, const FE_CHP& chp) {
    // These are not compared with a style: a set flag is written and an unset one writes nothing.
    if (chp.flags.hiddenFieldCode) Sprm8(out, sprm::kCFFldVanish, 1);
    if (chp.flags.picture) Sprm32(out, sprm::kCPicLocation, chp.picturePosition);
    if (chp.flags.data) Sprm8(out, sprm::kCFData, 1);
    if (chp.flags.special) Sprm8(out, sprm::kCFSpec, 1);
    if (chp.flags.embeddedObject) {
        Sprm8(out, sprm::kCFOle2, 1);
        Sprm8(out, sprm::kCFObj, 1);
    }
}

void CFPropertyLists::WriteLanguage(ByteWriter& out, const RunFlags& flags) const {
    constexpr u16 kUnknown = 0x0400, kArabic = 1025, kHebrew = 1037, kEnglishUs = 1033;
    if (!flags.languageFixed && !flags.languageFromDocument) return;
    // A fixed language wins over the document's. The same branch serves a document whose language
    // was never set, as m_language starts out as 0x0400; such text is also marked as not to be
    // proofed.
    if (flags.languageFixed || m_language == kUnknown) {
        Sprm16(out, sprm::kCLidBi, kArabic);
        Sprm16(out, sprm::kCRgLid0_80, kUnknown);
        Sprm16(out, sprm::kCRgLid1_80, kUnknown);
        Sprm16(out, sprm::kCRgLid0, kEnglishUs);
        Sprm16(out, sprm::kCRgLid1, kEnglishUs);
        Sprm8(out, sprm::kCFNoProof, 1);
        return;
    }
    // The right-to-left language is Hebrew only for a Hebrew document and Arabic otherwise: a
    // document language of 1031 writes 1025 here and 1031 in the four sprms below.
    Sprm16(out, sprm::kCLidBi, m_language == kHebrew ? kHebrew : kArabic);
    for (const u16 code : {sprm::kCRgLid0_80, sprm::kCRgLid1_80, sprm::kCRgLid0, sprm::kCRgLid1})
        Sprm16(out, code, m_language);
}

// [MS-DOC] brcBetween: a line between paragraphs of one border box. The host marks the boxes that have none; such a
// paragraph must also undo a line that its style draws.
void CFPropertyLists::CheckBorderJoin(FE_PAP& pap, const FE_FORMAT& style) const {
    const ParagraphFormat& p = pap.format;
    const ParagraphFormat& s = style.paragraph;
    const auto drawsBetween = [](const ParagraphFormat& format) {
        return Sides(format) != 0 && !(format.borderFlags & border_flag::kJoinsNext);
    };
    // A paragraph whose style draws the same box with a line between inherits that line, and one
    // where neither draws it needs nothing. In both cases no flag is set; flags already set are
    // not cleared here.
    if (drawsBetween(p) && !(drawsBetween(s) && SameBorders(p, s))) {
        pap.betweenBorderWanted = true;
    } else if (!drawsBetween(p) && drawsBetween(s)) {
        pap.nilBetweenBorderWanted = true;
    }
}

}  // namespace pvword::fltexp

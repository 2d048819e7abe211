/*
 * Turns the host's styles into Word's style sheet, held as bytes in m_stsh. BuildStyleSheet first
 * has PrepareStyleTemplate number all styles, since a style refers to its base and its successor
 * by number. BuildStyles then builds each style after its base, as a list of differences from it,
 * and Place puts the result into a template slot or into m_userStds, which is appended at the end.
 * The formats filled on the way serve as references for the styles based on them. WriteStyleSheet
 * copies the finished bytes to the table stream.
 */
#include "writer/format/style_sheet.h"

#include "common/msdoc/colour.h"
#include "platform/base/arithmetic.h"
#include "writer/format/host_formats.h"
#include "writer/format/style_template.h"

namespace pvword::fltexp {

namespace {

constexpr u16 kBuiltInBits = 0x3;
constexpr u16 kStiDefaultParagraphFont = 65;
constexpr u16 kFirstHeadingSti = 10;  // built-in paragraph styles below this have fixed istds

// The empty reference of a style without a base: Word's plain paragraph and run.
FE_FORMAT PlainReference() {
    FE_FORMAT format;
    // Without stops here, a style that has no base is compared with an empty set of tabs.
    format.paragraph.tabs = {};
    return format;
}

// Only what a character style sets is compared; the rest counts as equal.
void KeepOwn(FE_CHP& chp, FE_CHP& reference, u16 mask) {
    using namespace char_property;
    // Each property outside the mask gets one neutral value on both sides, so that BuildChpx finds
    // no difference in it. The reference is changed too, so it has to be the caller's own copy and
    // not the base's entry in formats. With only kBold in the mask, both sizes become the plain
    // size and just the bold values are left to compare.
    const FE_CHP plain;
    if (!(mask & kFont)) chp.font = reference.font = 0;
    if (!(mask & kSize)) chp.size = reference.size = plain.size;
    if (!(mask & kBold)) chp.bold = reference.bold = false;
    if (!(mask & kItalic)) chp.italic = reference.italic = false;
    if (!(mask & kUnderline)) chp.underline = reference.underline = 0;
    if (!(mask & kStrike)) chp.strike = reference.strike = false;
    if (!(mask & kPosition)) chp.position = reference.position = 0;
    if (!(mask & kColour)) {
        chp.textColour = reference.textColour = plain.textColour;
        chp.textIco = reference.textIco = 0;
    }
    if (!(mask & kBackground)) chp.shading = reference.shading = plain.shading;
}

// Fourteen left stops 1134 twips apart: what the host gives a style that has no stops of its own.
bool AreStandardStops(const TabSettings& tabs) {
    for (size_t k = 0; k < kHostTabStops; ++k) {
        if (tabs[k] != TabSetting{u8(TabKind::kLeft), static_cast<u16>(DefaultTabs::kStandardInterval * (k + 1))})
            return false;
    }
    return true;
}

// The explicit stops of a style: up to a right-margin stop or an unused one.
u8 CountExplicitStops(TabSettings& tabs) {
    size_t count = 0;
    while (count < kHostTabStops && !tabs[count].IsUnused() && tabs[count].kind != u8(TabKind::kRightMargin)) ++count;
    // Everything from the first stop that ends the count is cleared, even usable stops behind it:
    // left, right margin, left gives a count of 1 and one remaining stop.
    std::fill(tabs.begin() + static_cast<std::ptrdiff_t>(count), tabs.end(), TabSetting{});
    return static_cast<u8>(count);
}

StyleKind KindOf(const HostStyleRecord& record) {
    if (record.kind == HostStyleRecord::kParagraphStyle) return StyleKind::kParagraph;
    if (record.kind == HostStyleRecord::kCharacterStyle) return StyleKind::kCharacter;
    return StyleKind::kNone;
}

// Host ids count from 1, so id 1 is styles[0]. Id 0 (no style) and ids past the end give null.
const FE_STYLE* StyleOfId(std::span<const FE_STYLE> styles, u32 id) {
    return id >= 1 && id <= styles.size() ? &styles[id - 1] : nullptr;
}

}  // namespace

CFStyleSheet::CFStyleSheet(CFPropertyLists& lists, DefaultTabs& defaultTabs, CFFontTable& fonts,
                           CFListTables& listTables)
    : m_lists(lists), m_defaultTabs(defaultTabs), m_fonts(fonts), m_listTables(listTables) {
    // The sheet holds the bare template from the start, so WriteStyleSheet has something to write
    // even if no style is ever built.
    UseTemplate();
}

// Bytes and slot offsets are replaced together, because Place changes both and either is useless
// without the other.
void CFStyleSheet::UseTemplate() {
    m_stsh = StyleTemplate(m_lists.DocumentLanguage());
    m_slots = TemplateSlots(m_stsh);
}

// The count is the first field after the sheet's leading two-byte size, hence offset 2.
void CFStyleSheet::SetCount(u16 cstd) { ByteWriter(MutableByteSpan(m_stsh).subspan(2, 2)).U16(cstd); }

u16 CFStyleSheet::PrepareStyleTemplate(std::span<const FE_STYLE> styles, std::span<FE_FORMAT> formats) {
    UseTemplate();
    std::array<bool, kFixedIstds> taken{};
    u16 next = kFixedIstds;
    for (size_t i = 0; i < styles.size(); ++i) {
        FE_FORMAT& format = formats[i];
        format = FE_FORMAT{};
        format.sti = kUserSti;
        format.kind = KindOf(styles[i].record);
        // A style of neither kind is dropped. When TakeBuiltInSlot returns true the style is
        // settled, either in its fixed slot or as the template's own font style, and uses up no
        // number from next.
        if (format.kind == StyleKind::kNone || TakeBuiltInSlot(styles[i].record, format, taken)) continue;
        // The last number given out is 4094: 4095 is 0x0FFF, the value of kNoBase, and a style
        // with that number could not serve as a base. Styles beyond it are dropped.
        if (next >= kMaxIstd) {
            format.kind = StyleKind::kNone;
            continue;
        }
        format.istd = next++;
    }
    return next;
}

// A built-in paragraph style below the headings' end takes its own slot, until two of them clash; from then on every
// style is the host's own. The default paragraph font is the template's.
bool CFStyleSheet::TakeBuiltInSlot(const HostStyleRecord& record, FE_FORMAT& format,
                                   std::array<bool, kFixedIstds>& taken) {
    if (m_builtInsClosed || !(record.builtIn & kBuiltInBits)) return false;
    const u16 sti = record.sti;
    if (sti == kStiDefaultParagraphFont) {
        format.kind = StyleKind::kNone;
        return true;
    }
    if (sti >= kFirstHeadingSti) {
        // Keeps its built-in identity but no fixed slot: returning false lets the caller number it
        // from 16 on.
        format.sti = sti;
        return false;
    }
    if (format.kind != StyleKind::kParagraph || taken[sti]) {
        // Styles that already hold a slot keep it. If two paragraph styles come with sti 0, the
        // first gets istd 0, and the second becomes a user style with the next free number, as do
        // all styles after it.
        m_builtInsClosed = true;
        return false;
    }
    format.sti = format.istd = sti;
    taken[sti] = true;
    return true;
}

bool CFStyleSheet::BuildStyleSheet(std::span<const FE_STYLE> styles, std::span<const WString> names,
                                   Vector<FE_FORMAT>& formats) {
    m_lists.SetStyleSheetMode(true);
    UseTemplate();
    bool built = true;
    formats.assign(styles.size(), FE_FORMAT{});
    try {
        if (!styles.empty()) {
            const u16 cstd = PrepareStyleTemplate(styles, formats);
            BuildStyles(styles, names, formats);
            // The count goes in after PrepareStyleTemplate, which resets the sheet and with it the
            // count.
            SetCount(cstd);
        }
    } catch (const CFError&) {
        built = false;
    } catch (const std::bad_alloc&) {
        built = false;
    }
    if (!built) {
        // A failure can come halfway, with some slots replaced and some user styles waiting, so
        // all of it is discarded. Formats ends up empty, not one entry per style.
        m_userStds.clear();
        UseTemplate();
        formats.clear();
    }
    m_lists.SetStyleSheetMode(false);
    return built;
}

// A style's list holds what differs from its base, so every base is built before the styles based on it, whatever
// the host's order; a base that is part of a loop counts as none.
void CFStyleSheet::BuildStyles(std::span<const FE_STYLE> styles, std::span<const WString> names,
                               std::span<FE_FORMAT> formats) {
    Vector<BuildState> states(styles.size(), BuildState::kWaiting);
    Vector<size_t> chain;
    for (size_t i = 0; i < styles.size(); ++i) {
        chain.clear();
        // Follows the bases until one is built, missing or already in this chain. The chain is
        // then built from its far end: if A is based on B and B on C, the order is C, B, A. If two
        // styles are based on each other, the walk from the first stops on returning to it; the
        // second is built first and finds its base not yet built, so it gets none, and the first
        // is then based on it.
        for (size_t j = i; states[j] == BuildState::kWaiting;) {
            states[j] = BuildState::kBuilding;
            chain.push_back(j);
            const FE_STYLE* base = StyleOfId(styles, styles[j].record.baseId);
            if (base == nullptr) break;
            j = static_cast<size_t>(base - styles.data());
        }
        for (auto k = chain.rbegin(); k != chain.rend(); ++k) {
            BuildStyle(styles, *k, names, formats, states);
            states[*k] = BuildState::kBuilt;
        }
    }
    // The user styles can be appended only now, since replacing a template slot shifts whatever
    // lies behind it.
    for (const Bytes& std : m_userStds) {
        ByteWriter(m_stsh).U16(Narrow<u16>(std.size())).Append(std);
    }
    m_userStds.clear();
}

void CFStyleSheet::BuildStyle(std::span<const FE_STYLE> styles, size_t i, std::span<const WString> names,
                              std::span<FE_FORMAT> formats, std::span<const BuildState> states) {
    FE_FORMAT& format = formats[i];
    if (format.kind == StyleKind::kNone) return;
    const HostStyleRecord& record = styles[i].record;
    const bool paragraph = format.kind == StyleKind::kParagraph;
    // The style in slot 0 is the root of the sheet and gets no base, whatever the host names.
    const FE_STYLE* base = format.sti == 0 ? nullptr : StyleOfId(styles, record.baseId);
    FE_FORMAT reference = PlainReference();
    // A character style that the host bases on nothing stays so; one based on a paragraph style is based, as Word's
    // own are, on the default paragraph font.
    u16 istdBase = paragraph || record.baseId == 0 ? kNoBase : kDefaultParagraphFont;
    if (base != nullptr) {
        const size_t b = static_cast<size_t>(base - styles.data());
        // Word takes a base of the style's own kind only; any other leaves the style on its own.
        if (states[b] == BuildState::kBuilt && formats[b].kind == format.kind) {
            reference = formats[b];
            istdBase = formats[b].istd;
        }
    }
    if (paragraph) {
        BuildParagraphStyle(styles[i], i, names, format, reference, istdBase != kNoBase);
    } else {
        BuildCharacterStyle(styles[i], format, reference);
    }
    // A paragraph style without a base states all its character properties and one with a base
    // only the differences, while a character style states exactly those it sets.
    const u16 force = paragraph ? (istdBase == kNoBase ? char_property::kAll : 0) : format.propertyMask;
    m_lists.BuildChpx(format.character, reference, force);
    // Takes the lists last built in m_lists, so it has to come before another style is built.
    const Bytes upxs = StyleUpxs(paragraph);
    const FE_STYLE* next = StyleOfId(styles, record.nextId);
    u16 istdNext = format.istd;
    // Successor 0 means the style itself, and an id outside the list falls back to istd 0. The
    // successor may still be unbuilt, as its number is known since PrepareStyleTemplate.
    if (paragraph && record.nextId != 0) istdNext = next ? formats[static_cast<size_t>(next - styles.data())].istd : 0;
    Place(format.istd, MakeStd({format.sti, kStdInvalHeight | kStdHasUpe, static_cast<u8>(format.kind), istdBase,
                                static_cast<u8>(paragraph ? 2 : 1), istdNext},
                               styles[i].name, upxs));
}

void CFStyleSheet::BuildParagraphStyle(const FE_STYLE& style, size_t index, std::span<const WString> names,
                                       FE_FORMAT& format, const FE_FORMAT& reference, bool ownBase) {
    const HostStyleRecord& record = style.record;
    format.paragraph = ParagraphFormatOf(record.paraFormat);
    TabSettings& tabs = format.paragraph.tabs;
    if (!AreStandardStops(tabs)) {
        format.tabCount = CountExplicitStops(tabs);
    } else if (index == 0 && style.name == u"[Normal]") {
        // Only the first style, under this name, drops the host's standard stops; any other style
        // with the same stops keeps all of them as explicit ones.
        tabs = {};
    } else {
        format.tabCount = kHostTabStops;
    }
    // Two left stops, the second at twice the first, are taken for a regular grid: stops at 567
    // and 1134 make 567 the document's default interval. Only the style in slot 0 decides this.
    if (format.sti == 0 && format.tabCount >= 2 && tabs[0].kind == u8(TabKind::kLeft) &&
        tabs[1].kind == u8(TabKind::kLeft) && tabs[1].position == 2 * tabs[0].position &&
        tabs[0].position != m_defaultTabs.Interval()) {
        m_defaultTabs.Set(tabs[0].position);
    }
    const bool hasTail = record.charFormat.faceName[0] != 0;
    const u32 font = m_fonts.AddFont(FontDescription::OfFormat(record.charFormat, hasTail));
    FE_PAP pap;
    pap.format = format.paragraph;
    pap.istd = format.istd;
    const ListInput list{.numbering = &record.paraFormat.numbering,
                         .format = record.charFormat,
                         .font = font,
                         .textColour = record.color,
                         .background = record.shading,
                         .leftIndent = format.paragraph.leftIndent,
                         .firstLineIndent = format.paragraph.firstLineIndent,
                         .fromStyle = true,
                         .styleIstd = format.istd};
    // The numbering has to be registered before BuildPapx, since the list override and level it
    // returns are part of the paragraph properties compared there.
    const ListReference number = m_listTables.RegisterParagraphList(list, names);
    format.listOverride = pap.listOverride = number.listOverride;
    format.listLevel = pap.listLevel = number.level;
    m_lists.CheckBorderJoin(pap, reference);
    m_lists.BuildPapx(pap, reference, false);
    format.character = CharacterOf(record.charFormat, record.baseline, record.color, record.shading, font);
    // A background with a colour index is that index's own colour.
    if (const u32 ico = NearestIco(record.shading); ico != 0) format.character.shading.background = ColorOfIco(ico);
    if (!ownBase) format.character.flags.languageFromDocument = true;
}

void CFStyleSheet::BuildCharacterStyle(const FE_STYLE& style, FE_FORMAT& format, FE_FORMAT& reference) const {
    const HostStyleRecord& record = style.record;
    format.propertyMask = style.ownProperties;
    u32 font = 0;
    // A font enters the font table only if the style sets one; otherwise the 0 stands, and KeepOwn
    // makes the reference's font 0 as well.
    if (format.propertyMask & char_property::kFont) {
        font = m_fonts.AddFont(FontDescription::OfFormat(record.charFormat, record.charFormat.faceName[0] != 0));
    }
    format.character = CharacterOf(record.charFormat, record.baseline, record.color, record.shading, font);
    KeepOwn(format.character, reference.character, format.propertyMask);
}

// A paragraph style's PAPX and CHPX UPXs, or a character style's CHPX UPX, each of an even length.
Bytes CFStyleSheet::StyleUpxs(bool paragraph) {
    Bytes upxs;
    ByteWriter out(upxs);
    if (paragraph) out.Append(m_lists.Papx()).PadTo(2);
    const ByteSpan chpx = m_lists.Chpx();
    // Drops the list's leading length byte, as a style has a 16-bit size in its place. The size
    // leaves out the padding: a list of 3 bytes is written as size 3, the bytes and one zero to
    // reach an even length.
    const ByteSpan grpprl = chpx.empty() ? ByteSpan() : chpx.subspan(1);
    out.U16(static_cast<u16>(grpprl.size())).Append(grpprl).PadTo(2);
    return upxs;
}

// Styles of the template's slots replace the slot; the others follow in istd order.
void CFStyleSheet::Place(u16 istd, Bytes std) {
    if (istd >= kFixedIstds) {
        const size_t index = istd - kFixedIstds;
        // Styles arrive with bases first, not by number, so istd 18 may come before 16. The gaps
        // made here are filled as the lower numbers are built.
        if (m_userStds.size() <= index) m_userStds.resize(index + 1);
        m_userStds[index] = std::move(std);
        return;
    }
    Bytes entry;
    ByteWriter(entry).U16(Narrow<u16>(std.size())).Append(std);
    const u32 at = m_slots[istd];
    // The old length includes the two-byte size, so an empty slot is 2 bytes long. Putting an
    // entry of 40 bytes there moves all later offsets, the template's end among them, by 38.
    const u32 old = m_slots[istd + 1] - at;
    m_stsh.erase(m_stsh.begin() + at, m_stsh.begin() + at + old);
    m_stsh.insert(m_stsh.begin() + at, entry.begin(), entry.end());
    for (size_t later = istd + 1u; later < m_slots.size(); ++later)
        m_slots[later] = m_slots[later] - old + static_cast<u32>(entry.size());
}

void CFStyleSheet::WriteStyleSheet(WordStream& table, FibImage& fib) const {
    const u32 at = table.End();
    table.Append(m_stsh);
    // Both entries of the header point to the one copy of the sheet.
    fib.SetSlot(FibSlot::kStshfOrig, at, static_cast<u32>(m_stsh.size()));
    fib.SetSlot(FibSlot::kStshf, at, static_cast<u32>(m_stsh.size()));
}

}  // namespace pvword::fltexp

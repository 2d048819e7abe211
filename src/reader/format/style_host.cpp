/*
 * Writes the style sheet as a run of host records, each followed by its name. BuildHostStyles
 * first numbers the styles, then for each one fills the head, expands the style into the caller's
 * state, lets the formatter turn that into host formatting, and appends the result. The signals'
 * changedChp carries what the expansion changed to the steps after it.
 */
#include "platform/base/byte_writer.h"
#include "reader/format/style_sheet.h"
#include "reader/format/style_std.h"

// The host style records: one for every usable style but the default paragraph font.
namespace pvword {
namespace {

// Also the first number that AssignHostIds gives out, so a reference to a style without a record
// leads to the first record.
constexpr u16 kNoHostStyle = 1;

// Without a bit of the mask, the character style leaves that attribute to the text it is applied to.
void KeepOnlyWhatTheStyleSets(HostStyleRecord& record, u32 changed) {
    // An empty mask leaves the record as formatted, just as a full one does.
    if (changed == 0 || changed == kChangedAll) return;
    FI_CHARFORMAT& format = record.charFormat;
    if (!(changed & kChangedFont)) {
        format.charset = 0;
        format.faceName8 = {};
        format.faceName = {};
    }
    if (!(changed & kChangedSize)) format.height = 0;
    if (!(changed & kChangedBold)) format.weight = 0;
    if (!(changed & kChangedItalic)) format.italic = 0;
    if (!(changed & kChangedUnderline)) format.underline = 0;
    if (!(changed & kChangedStrike)) format.strikeOut = 0;
    if (!(changed & kChangedPosition)) record.baseline = 0;
    if (!(changed & kChangedColor)) record.color = 0;
    if (!(changed & kChangedShading)) record.shading = 0;
}

WString StyleNameFallback(u32 istd) {
    const std::string text = "style_" + std::to_string(istd);
    return WString(text.begin(), text.end());
}

}  // namespace

WString CFStyleSheet::StyleName(u32 istd, HostStyleFormatter& formatter) const {
    ByteReader reader(NamePart(m_records[istd]));
    WString name;
    if (m_format == StyleSheetFormat::kWord97) {
        if (reader.Has(2)) {
            const u16 count = reader.U16();
            name = reader.Utf16(std::min<u64>(count, reader.Remaining() / 2));
        }
    } else if (reader.Has(1)) {
        const u8 count = reader.U8();
        name = formatter.DecodeName(reader.TakeAtMost(count));
    }
    // Word keeps aliases after the name, separated by commas.
    name = name.substr(0, name.find(u','));
    return name.empty() ? StyleNameFallback(istd) : name;
}

void CFStyleSheet::AssignHostIds() {
    m_hostIds.assign(Count(), kNoHostStyle);
    u16 next = 1;
    for (u32 istd = 0; istd < Count(); ++istd) {
        if (HasHostRecord(istd)) m_hostIds[istd] = next++;
    }
}

bool CFStyleSheet::HasHostRecord(u32 istd) const {
    // A usable style with an empty chain still gets a record, since others may name it as base or
    // next.
    return istd != kDefaultParagraphFont && m_records[istd].chainState >= CFStyleRecord::kNoProperties;
}

u16 CFStyleSheet::HostIdOf(u32 istd) const { return istd < Count() ? m_hostIds[istd] : kNoHostStyle; }

HostStyleRecord CFStyleSheet::HostStyleHead(u32 istd) const {
    const StdView std{m_records[istd].std};
    HostStyleRecord record{};
    const bool character = std.Sgc() != StdView::kParagraphStyle;
    record.kind = character ? HostStyleRecord::kCharacterStyle : HostStyleRecord::kParagraphStyle;
    if (!character) {
        const u16 next = HostIdOf(std.IstdNext());
        // 0 stands for a style that is followed by itself.
        record.nextId = next == m_hostIds[istd] ? u16{0} : next;
    }
    if (std.Sti() != StdView::kUserStyle) {
        record.builtIn = 1;
        record.sti = std.Sti();
    }
    const u32 base = std.IstdBase();
    // The base may have a higher istd than this style, which is why all ids are assigned before
    // the first head is built.
    if (base != StdView::kNoStyle && base != istd && base < Count()) record.baseId = m_hostIds[base];
    return record;
}

void CFStyleSheet::ExpandForHostStyle(u32 istd, CWState& current) {
    m_signals.changedChp = 0;
    // m_styleState is shared with SelectStyle, which returns early for the style it holds as
    // current; a selection kept here would then pass off this expansion as that style.
    ForgetSelection();
    m_styleState.Reset(kAllParts);
    m_slots.style->ExpandStyle(m_styleState, istd, kParagraphPart | kCharacterPart);
    current.pap = m_styleState.pap;
    current.chp = m_styleState.chp;
    const bool paragraph = StdView{m_records[istd].std}.Sgc() == StdView::kParagraphStyle;
    // When no character property set a shading, the paragraph's shading is copied to the character
    // properties, where the formatter can find it.
    if (paragraph && !(m_signals.changedChp & kChangedShading)) {
        current.chp.shd80 = current.pap.shd80;
        current.chp.shd = current.pap.shd;
    }
}

Bytes CFStyleSheet::BuildHostStyles(HostStyleFormatter& formatter, CWState& current, u32& recordCount) {
    const FlagScope reading(m_signals.readingStyleSheet, true);
    AssignHostIds();
    Bytes records;
    recordCount = 0;
    ByteWriter writer(records);
    for (u32 istd = 0; istd < Count(); ++istd) {
        if (!HasHostRecord(istd)) continue;
        HostStyleRecord record = HostStyleHead(istd);
        const bool character = record.kind == HostStyleRecord::kCharacterStyle;
        {
            const FlagScope building(m_signals.buildingHostStyles, character);
            ExpandForHostStyle(istd, current);
            formatter.FormatStyle(character, record);
        }
        if (character) {
            record.changedChpMask = m_signals.changedChp;
            KeepOnlyWhatTheStyleSets(record, m_signals.changedChp);
        }
        const WString name = StyleName(istd, formatter);
        // Bytes, with the terminator: "Normal" gives 2 * (6 + 1) = 14. Both lengths must be set
        // before the record is written.
        record.nameLength = static_cast<u16>(2 * (name.size() + 1));
        record.length = HostStyleRecord::kLength + record.nameLength;
        writer.Write(record).TerminatedUtf16(name);
        // Ids were given by the same test in the same order, so the record with id n is the nth
        // one written.
        ++recordCount;
    }
    // The caller's state served as working space, so the last style's properties must not stay in
    // it.
    current.Reset(kAllParts);
    return records;
}

}  // namespace pvword

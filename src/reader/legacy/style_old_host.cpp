/*
 * Turns the present style codes into consecutive host records in three passes: fix the order, give
 * each style its id, then expand and write the styles one by one. The sheet's style state and the
 * caller's current state serve as working space, so what they hold afterwards belongs to no text;
 * the one is deselected and the other reset before returning.
 */
#include "platform/base/byte_writer.h"
#include "reader/legacy/style_old.h"

// The host style records of a WinWord style sheet: every style is a paragraph style.
namespace pvword {
namespace {

constexpr u16 kNoHostStyle = 1;
constexpr size_t kMaxNameLength = 255;

WString Widened(std::string_view text) { return WString(text.begin(), text.end()); }

}  // namespace

// "Normal" first, then the built-in styles from 255 down, then the document's own.
Vector<u8> CFOldStyleSheet::HostOrder() const {
    Vector<u8> order;
    if (m_styles[0].present) order.push_back(0);
    for (u32 stc = kStcCount - 1; stc >= kFirstBuiltinStc; --stc) {
        if (m_styles[stc].present) order.push_back(static_cast<u8>(stc));
    }
    for (u32 stc = 1; stc < kFirstBuiltinStc; ++stc) {
        if (m_styles[stc].present) order.push_back(static_cast<u8>(stc));
    }
    return order;
}

WString CFOldStyleSheet::NameOf(u8 stc, HostStyleFormatter& formatter) const {
    const StcStyle& style = m_styles[stc];
    WString name = style.name.empty() ? WString() : formatter.DecodeName(style.name);
    // Reached for a name that is not stored or decodes to nothing: a built-in code takes its table
    // name, any other code "Normal".
    if (name.empty()) name = stc >= kFirstBuiltinStc ? Widened(BuiltinStyle(stc).name) : Widened("Normal");
    name.resize(std::min(name.size(), kMaxNameLength));
    return name;
}

Bytes CFOldStyleSheet::BuildHostStyles(HostStyleFormatter& formatter, CWState& current, u32& recordCount) {
    const FlagScope reading(m_signals.readingStyleSheet, true);
    const Vector<u8> order = HostOrder();
    m_hostIds.assign(kStcCount, kNoHostStyle);
    u16 next = 2;
    // All ids must be set before the first record is written, since a base or next style may come
    // later in the order. With codes 0, 255 and 1 present the ids are 1, 2 and 3; absent codes
    // stay at 1.
    for (const u8 stc : order) m_hostIds[stc] = stc == 0 ? u16{1} : next++;
    Bytes records;
    ByteWriter writer(records);
    for (const u8 stc : order) WriteHostStyle(stc, formatter, current, writer);
    recordCount = static_cast<u32>(order.size());
    current.Reset(kAllParts);
    m_sheet.ForgetSelection();
    m_sheet.SetHostIds(m_hostIds);
    return records;
}

// Expands the style into the current state, from which the formatter takes the record's formats.
void CFOldStyleSheet::WriteHostStyle(u8 stc, HostStyleFormatter& formatter, CWState& current, ByteWriter& writer) {
    const StcStyle& style = m_styles[stc];
    // Cleared for each style, or the shading test below would see bits left by the style before.
    m_signals.changedChp = 0;
    m_sheet.ForgetSelection();
    CWState& expanded = m_sheet.StyleState();
    expanded.Reset(kAllParts);
    ExpandStyle(expanded, stc, kParagraphPart | kCharacterPart);
    current.pap = expanded.pap;
    current.chp = expanded.chp;
    current.pap.istd = stc;
    // Where the expansion marked no character shading, the characters take that of the paragraph.
    if (!(m_signals.changedChp & kChangedShading)) {
        current.chp.shd80 = current.pap.shd80;
        current.chp.shd = current.pap.shd;
    }
    HostStyleRecord record{};
    record.kind = HostStyleRecord::kParagraphStyle;
    formatter.FormatStyle(false, record);
    if (style.flags & StcStyle::kBuiltin) {
        record.builtIn = 1;
        record.sti = stc >= kFirstBuiltinStc ? BuiltinStyle(stc).sti : u16{0};
    }
    // Without a base, baseId stays 0 from the initialization; in nextId, 0 stands for the style
    // itself.
    if (style.base != kStcNone) record.baseId = m_hostIds[style.base];
    record.nextId = style.next == stc ? u16{0} : m_hostIds[style.next];
    const WString name = NameOf(stc, formatter);
    // Counted in bytes with the terminating zero: "Normal" gives 2 * 7 = 14, the longest name 512.
    record.nameLength = static_cast<u16>(2 * (name.size() + 1));
    record.length = HostStyleRecord::kLength + record.nameLength;
    writer.Write(record).TerminatedUtf16(name);
}

}  // namespace pvword

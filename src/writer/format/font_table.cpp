/*
 * Keeps each font as the finished bytes of its FFN, so equal bytes mean one font with one index. A
 * host character format becomes a FontDescription, then an FFN, then a 1-based index, with 0
 * standing for no font. An index is a place in the list, so fonts are only appended until
 * WriteFontTable writes them in that order and empties the list.
 */
#include "writer/format/font_table.h"

#include "common/code_page.h"
#include "frame/default_ffn.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {

namespace {

// [MS-DOC] 2.9.85: the fixed part of an FFN, then the name with its terminator.
Bytes MakeFfn(const FfnHead& fixed, WStringView name) {
    FfnHead head = fixed;
    // The count leaves out one byte of the record but takes in the name's terminator: "Symbol"
    // adds 2 * 7 = 14 bytes to the head.
    head.cbFfnM1 = static_cast<u8>(sizeof(FfnHead) + 2 * (name.size() + 1) - 1);
    Bytes ffn;
    ByteWriter(ffn).Write(head).TerminatedUtf16(name);
    return ffn;
}

constexpr u8 kSymbolCharset = 2;

}  // namespace

FontDescription FontDescription::OfFormat(const FI_CHARFORMAT& format, bool hasTail) {
    FontDescription font;
    font.weight = format.weight;
    font.charset = format.charset;
    font.pitchAndFamily = format.pitchAndFamily;
    if (hasTail) {
        for (const le16 unit : format.faceName) {
            if (unit == 0) break;
            font.name.push_back(static_cast<char16_t>(unit.get()));
        }
    } else {
        const ByteSpan name = BytesUpToNul({reinterpret_cast<const u8*>(format.faceName8.data()), 32});
        // A name that cannot be converted ends up empty, and AddFont then gives index 0.
        if (!MultiByteToWString(font.name, name, kCodePageAnsi)) font.name.clear();
    }
    if (font.name.size() > CFFontTable::kMaxNameLength) font.name.resize(CFFontTable::kMaxNameLength);
    return font;
}

CFFontTable::CFFontTable() {
    m_fonts.emplace_back(BytesOf(DefaultFfn).begin(), BytesOf(DefaultFfn).end());
    FfnHead symbol{};
    symbol.bits = DefaultFfn.head.bits;
    symbol.wWeight = kNormalWeight;
    symbol.chs = kSymbolCharset;
    m_symbol = AddFfn(MakeFfn(symbol, u"Symbol"));
}

u32 CFFontTable::AddFont(const FontDescription& font) {
    if (font.name.empty()) return 0;
    FfnHead head{};
    head.bits = font.pitchAndFamily;
    head.wWeight = font.weight;
    head.chs = font.charset;
    return AddFfn(MakeFfn(head, WStringView(font.name).substr(0, kMaxNameLength)));
}

u32 CFFontTable::AddFfn(Bytes ffn) {
    // The whole record is compared, so one name with another weight, charset or pitch is a
    // separate font.
    const auto found = std::ranges::find(m_fonts, ffn);
    if (found != m_fonts.end()) return static_cast<u32>(found - m_fonts.begin()) + 1;
    m_fonts.push_back(std::move(ffn));
    return static_cast<u32>(m_fonts.size());
}

u32 CFFontTable::PartFont(u32 formatIndex) const {
    // Index 0 has to be turned away first, since the subtraction would wrap.
    return formatIndex >= 1 && formatIndex <= m_partFonts.size() ? m_partFonts[formatIndex - 1] : 0;
}

void CFFontTable::WriteFontTable(WordStream& table, FibImage& fib) {
    const u32 start = table.End();
    // [MS-DOC] 2.9.283: cData as u16, cbExtra 0, then the FFNs.
    ByteWriter out = table.Appender();
    out.U16(static_cast<u16>(m_fonts.size())).U16(0);
    for (const Bytes& ffn : m_fonts) out.Append(ffn);
    fib.SetSlot(FibSlot::kSttbfFfn, start, table.End() - start);
    // The constructor's two fonts go as well and are not put back, so every font must be added
    // before this call.
    m_fonts.clear();
}

}  // namespace pvword::fltexp

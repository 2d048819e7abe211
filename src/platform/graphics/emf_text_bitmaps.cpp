#include "platform/base/arithmetic.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/emf_records.h"
#include "platform/graphics/emf_translator.h"
#include "platform/os/code_page.h"

// Text and bitmaps.
namespace pvword {
namespace {

// [MS-EMF] 2.1.11 ExtTextOutOptions.
constexpr u32 kTextOpaque = 0x0002;
constexpr u32 kTextClipped = 0x0004;
constexpr u32 kTextGlyphIndex = 0x0010;
constexpr u32 kTextNoRect = 0x0100;
constexpr u32 kTextPdy = 0x2000;  // the spacing gives x and y for each character

// [MS-WMF] 2.1.1.5 CharacterSet, and the code page of each.
u32 CodePageOf(u8 charSet) {
    switch (charSet) {
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 255: return 437;
        default: return os::kAnsiCodePage;
    }
}

constexpr u8 kSymbolCharSet = 2;

// Where a font's character set cannot encode its text, GDI would have drawn it from Unicode; a WMF needs 8-bit text,
// so the first of these that encodes all of it stands in: ANSI, Cyrillic, Greek, Central European, Turkish, Baltic,
// Hebrew, Arabic, Thai, Vietnamese, then the East Asian ones.
constexpr u8 kFallbackCharSets[] = {0, 204, 161, 238, 162, 186, 177, 178, 222, 163, 128, 134, 136, 129};

bool Encodes(u8 charSet, WStringView text) {
    if (charSet == kSymbolCharSet) return true;
    String bytes;
    bool usedDefault = false;
    const u32 codePage = CodePageOf(charSet);
    return os::IsValidCodePage(codePage) && os::WideToMultiByte(codePage, text, bytes, '?', &usedDefault) &&
           !usedDefault;
}

// One character in the font's 8-bit encoding: symbol fonts keep the low byte of their private-use code points.
String EncodeCharacter(char16_t c, u8 charSet) {
    if (charSet == kSymbolCharSet) return String(1, static_cast<char>(c & 0xFF));
    String bytes;
    const u32 codePage = CodePageOf(charSet);
    if (!os::IsValidCodePage(codePage) || !os::WideToMultiByte(codePage, WStringView(&c, 1), bytes) || bytes.empty()) {
        bytes = "?";
    }
    return bytes;
}

}  // namespace

std::optional<Bytes> RecordDib(ByteSpan record, const EmfBitmapPlace& place) {
    if (place.infoSize == 0) return std::nullopt;
    const ByteReader whole(record);
    const ByteSpan info = whole.At(place.infoOffset).Take(place.infoSize);
    const ByteSpan bits = whole.At(place.bitsOffset).Take(place.bitsSize);
    Bytes dib(info.begin(), info.end());
    dib.insert(dib.end(), bits.begin(), bits.end());
    if (!ParseDib(dib)) return std::nullopt;
    if (dib.size() % 2 != 0) dib.push_back(0);
    return dib;
}

// The characters in the font's 8-bit encoding with the advance of each byte: a character's advance goes to its
// first byte, and the bytes after it advance by nothing.
EmfTranslator::EncodedText EmfTranslator::EncodeText(const EmfTextRecord& text, const ByteReader& whole, bool wide,
                                                     u8 charSet) const {
    ByteReader characters = whole.At(text.stringOffset);
    const u32 spacingOffset = (text.options & kTextNoRect) != 0 ? text.rectangle.left.get() : text.dxOffset.get();
    const u32 spacingStep = (text.options & kTextPdy) != 0 ? 2 : 1;
    EncodedText encoded;
    encoded.spaced = spacingOffset != 0 && whole.Has(spacingOffset) &&
                     u64{text.chars} * spacingStep <= whole.At(spacingOffset).Remaining() / 4;
    ByteReader spacing = whole.At(encoded.spaced ? spacingOffset : 0);
    for (u32 i = 0; i < text.chars; ++i) {
        const String character =
            wide ? EncodeCharacter(characters.U16(), charSet) : String(1, static_cast<char>(characters.U8()));
        // A WMF counts the bytes of its text in 16 bits.
        if (encoded.bytes.size() + character.size() > INT16_MAX) break;
        const i16 advance = encoded.spaced ? WmfLength(spacing.I32(), m_mapping.ScaleX()) : i16{0};
        if (encoded.spaced && spacingStep == 2) spacing.Skip(4);
        encoded.bytes += character;
        encoded.advances.push_back(advance);
        encoded.advances.resize(encoded.advances.size() + character.size() - 1, 0);
    }
    return encoded;
}

// A font like the selected one in a character set that encodes the text, when the selected one's does not: its slot,
// with `charSet` set to it.
std::optional<u16> EmfTranslator::FontForText(const EmfTextRecord& text, const ByteReader& whole, u8& charSet) {
    if (!whole.Has(text.stringOffset) || text.chars > whole.At(text.stringOffset).Remaining() / 2) return {};
    const WString characters = whole.At(text.stringOffset).Utf16(text.chars);
    if (!m_selection.font || !m_selection.fontRecord || Encodes(charSet, characters)) return {};
    const auto fallback = std::ranges::find_if(kFallbackCharSets, [&](u8 set) { return Encodes(set, characters); });
    if (fallback == std::end(kFallbackCharSets)) return {};
    charSet = *fallback;
    WmfFont record = *m_selection.fontRecord;
    record.charSet = charSet;
    const u16 slot = m_out.CreateObject(WmfFunction::kCreateFontIndirect, BytesOf(record));
    m_out.Record(WmfFunction::kSelectObject, {slot});
    return slot;
}

// [MS-WMF] 2.3.3.5 META_EXTTEXTOUT: the reference point, the options, the rectangle when they need one, the text and
// the advances.
void EmfTranslator::ExtTextOut(ByteReader body, ByteSpan record, bool wide) {
    const auto text = body.Read<EmfTextRecord>();
    if ((text.options & kTextGlyphIndex) != 0 || text.chars == 0) return;
    const ByteReader whole(record);
    u8 charSet = m_selection.fontCharSet;
    const std::optional<u16> standIn = wide ? FontForText(text, whole, charSet) : std::nullopt;
    const EncodedText encoded = EncodeText(text, whole, wide, charSet);
    const WmfPoint at = WmfOf(text.reference);
    // Opaque and clipped text needs the rectangle, which a record without one cannot give.
    const u16 options = (text.options & kTextNoRect) != 0 ? 0 : u16(text.options & (kTextOpaque | kTextClipped));
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.I16(at.y).I16(at.x).U16(static_cast<u16>(encoded.bytes.size())).U16(options);
    if (options != 0) {
        const WmfPoint a = WmfOf({text.rectangle.left, text.rectangle.top});
        const WmfPoint b = WmfOf({text.rectangle.right, text.rectangle.bottom});
        writer.I16(a.x).I16(a.y).I16(b.x).I16(b.y);
    }
    writer.Append(BytesOf(std::string_view(encoded.bytes))).PadTo(2);
    if (encoded.spaced) {
        for (const i16 advance : encoded.advances) writer.I16(advance);
    }
    m_out.Record(WmfFunction::kExtTextOut, parameters);
    if (!standIn) return;
    m_out.Record(WmfFunction::kSelectObject, {*m_selection.font});
    m_out.DeleteObject(*standIn);
}

void EmfTranslator::StretchDib(ByteSpan dib, u32 rop, u16 usage, const SourceRect& source, Point2 corner1,
                               Point2 corner2) {
    const WmfPoint a = Wmf(corner1), b = Wmf(corner2);
    Bytes parameters;
    ByteWriter writer(parameters);
    writer.U32(rop).U16(usage);
    writer.I16(Saturate<i16>(source.height)).I16(Saturate<i16>(source.width));
    writer.I16(Saturate<i16>(source.y)).I16(Saturate<i16>(source.x));
    writer.I16(Saturate<i16>(i32{b.y} - a.y)).I16(Saturate<i16>(i32{b.x} - a.x)).I16(a.y).I16(a.x);
    writer.Append(dib);
    m_out.Record(WmfFunction::kStretchDib, parameters);
}

void EmfTranslator::StretchDiBits(ByteReader body, ByteSpan record) {
    const auto bits = body.Read<EmfStretchDiBits>();
    const auto dib = RecordDib(record, bits.bitmap);
    if (!dib) return;
    const Point2 a = m_mapping.Map(PointL{bits.xDest, bits.yDest});
    const Point2 b = m_mapping.Map(Point2{double(bits.xDest) + bits.cxDest, double(bits.yDest) + bits.cyDest});
    StretchDib(*dib, bits.rop, u16(bits.usage), {bits.xSrc, bits.ySrc, bits.cxSrc, bits.cySrc}, a, b);
}

// Without a bitmap a blit paints with the brush alone. The operation that keeps the destination as it is (D) draws
// nothing, and some players would paint the brush for it.
void EmfTranslator::BitBlt(ByteReader body, ByteSpan record, bool stretch) {
    constexpr u32 kRopDestination = 0x00AA0029;
    const auto blit = body.Read<EmfBitBlt>();
    if (blit.rop == kRopDestination) return;
    const i32 cxSrc = stretch ? body.I32() : blit.cxDest.get();
    const i32 cySrc = stretch ? body.I32() : blit.cyDest.get();
    const Point2 a = m_mapping.Map(PointL{blit.xDest, blit.yDest});
    const Point2 b = m_mapping.Map(Point2{double(blit.xDest) + blit.cxDest, double(blit.yDest) + blit.cyDest});
    if (blit.bitmap.infoSize == 0) {
        const WmfPoint p = Wmf(a), q = Wmf(b);
        m_out.Record(WmfFunction::kPatBlt, {u16(blit.rop), u16(blit.rop >> 16), u16(Saturate<i16>(i32{q.y} - p.y)),
                                            u16(Saturate<i16>(i32{q.x} - p.x)), u16(p.y), u16(p.x)});
        return;
    }
    const auto dib = RecordDib(record, blit.bitmap);
    if (dib) StretchDib(*dib, blit.rop, u16(blit.usage), {blit.xSrc, blit.ySrc, cxSrc, cySrc}, a, b);
}

// Only a call that sets every scan line of its bitmap is drawn; partial bands would need the rest of the bitmap.
void EmfTranslator::SetDiBitsToDevice(ByteReader body, ByteSpan record) {
    const auto bits = body.Read<EmfSetDiBitsToDevice>();
    const auto dib = RecordDib(record, bits.bitmap);
    if (!dib || bits.startScan != 0 || ParseDib(*dib)->height != bits.scans) return;
    const Point2 a = m_mapping.Map(PointL{bits.xDest, bits.yDest});
    const Point2 b = m_mapping.Map(Point2{double(bits.xDest) + bits.cxSrc, double(bits.yDest) + bits.cySrc});
    StretchDib(*dib, kRopSourceCopy, u16(bits.usage), {bits.xSrc, bits.ySrc, bits.cxSrc, bits.cySrc}, a, b);
}

}  // namespace pvword

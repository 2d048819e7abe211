#include "reader/format/font_table.h"

#include <algorithm>

#include "common/code_page.h"
#include "frame/default_ffn.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// [MS-DOC] FFN: the fixed part, then xszFfn.
constexpr size_t kShortestFfn = 42;
constexpr u8 kPitchAndFamilyBits = 0x7B;  // prq and ff, without fTrueType and the unused bit
constexpr i16 kTenPoints = -200;
constexpr size_t kMaxFaceName = 31;

FontSignature SignatureOf(const FfnHead& head) {
    ByteReader reader(head.fs);
    FontSignature signature;
    for (u32& bits : signature.fsUsb) bits = reader.U32();
    for (u32& bits : signature.fsCsb) bits = reader.U32();
    const auto any = [](const auto& words) { return std::ranges::any_of(words, [](u32 word) { return word != 0; }); };
    signature.valid = any(signature.fsUsb) && any(signature.fsCsb);
    return signature;
}

FI_CHARFORMAT FontOf(const FfnHead& head, ByteSpan names) {
    FI_CHARFORMAT font{};
    font.height = kTenPoints;
    font.weight = head.wWeight;
    font.charset = head.chs;
    font.quality = FI_CHARFORMAT::kDefaultQuality;
    font.pitchAndFamily = head.bits & kPitchAndFamilyBits;
    WString name = Utf16UpToNul(names.first(names.size() & ~size_t{1}));
    name.resize(std::min(name.size(), kMaxFaceName));
    if (name.empty()) name = Utf16UpToNul(BytesOf(DefaultFfn.xszFfn));
    SetFontName(font, name);
    return font;
}

}  // namespace

void CFFontTable::Read(ByteSpan sttbfFfn) {
    Require(sttbfFfn.size() > 4, ErrorCode::kDamaged);
    ByteReader reader(sttbfFfn);
    const u32 count = reader.U32();  // cData, with a zero count of extra data in its high half
    Require(count != 0, ErrorCode::kDamaged);
    m_fonts.reserve(std::min<size_t>(count, reader.Remaining() / kShortestFfn));
    while (!reader.AtEnd()) {
        const size_t size = size_t{reader.At(reader.Position()).U8()} + 1;
        if (size < kShortestFfn || size > reader.Remaining()) break;
        ByteReader ffn = reader.Sub(size);
        const FfnHead head = ffn.Read<FfnHead>();
        const FontSignature signature = SignatureOf(head);
        Append(FontOf(head, ffn.Rest()), signature);
    }
    Require(!m_fonts.empty(), ErrorCode::kDamaged);
}

void CFFontTable::Append(FI_CHARFORMAT font, const FontSignature& signature) {
    NormalizeFontRecord(font);
    m_fonts.push_back(font);
    m_signatures.push_back(signature);
}

}  // namespace pvword

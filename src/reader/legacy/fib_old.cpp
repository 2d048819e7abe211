#include "reader/legacy/fib_old.h"

#include "common/code_page.h"
#include "platform/base/byte_reader.h"
#include "reader/word97/fib.h"

#include <algorithm>
#include <optional>

namespace pvword {
namespace {

// The byte offsets, from the start of the header, of the fields that the older headers share.
enum CommonOffset : size_t {
    kNFib = 2,
    kNProduct = 4,
    kLid = 6,
    kFlags = 10,
    kChse = 20,
    kChseTables = 22,
    kCcpText = 52,
    kCcpFtn = 56,
    kCcpHdd = 60,
};

// Where each structure's fc/lcb pair lies in one format's header; the lcb follows its fc.
struct FibLayout {
    size_t size;
    bool shortLengths;  // WinWord 1.x and 2.0 store the lengths in 16 bits
    size_t stshf, plcffndTxt, plcfSed, plcfHdd, plcfBteChpx, plcfBtePapx, sttbfFfn, plcfFldMom, plcfFldHdr, sttbfBkmk,
        plcfBkf, plcfBkl, dop, sttbfAssoc, clx;
    // The first pages and counts of the bin pages; 0 where the format has none.
    size_t pnChpFirst, pnPapFirst, cpnBteChp, cpnBtePap;
};

constexpr FibLayout kWord6Layout{682, false, 96,  112, 136, 176, 184, 192, 208, 216, 224,
                                 256, 264,   272, 336, 344, 352, 394, 396, 398, 400};
constexpr FibLayout kWinWord2Layout{326, true, 94,  106, 124, 154, 160, 166, 178, 184, 190,
                                    214, 220,  226, 274, 280, 286, 318, 320, 322, 324};
constexpr FibLayout kWinWord1Layout{314, true, 94,  106, 124, 154, 160, 166, 178, 184, 190,
                                    214, 220,  226, 262, 268, 274, 0,   0,   310, 312};

constexpr u16 kMacCharset = 256;
constexpr u32 kMacCodePage = 10000;
constexpr u16 kLanguageMask = 0x3FF, kArabic = 1, kHebrew = 13;
constexpr u16 kNProductSimplified = 0xC049, kNProductTraditional = 0xC04B;
// WinWord 2.0 names its language only from this value on.
constexpr u16 kFirstWinWord2Lid = 1000;
constexpr u32 kMinimumWinWord2Nfib = 33, kMinimumWinWord2FcMin = 384;
constexpr u32 kBinPageSize = 512;
// A fast-saved file has at least a Pcdt's head in its Clx.
constexpr u32 kMinimumClx = 5;

// Reads the whole header: the 32 bytes that ReadFib kept and the rest behind them, which must be there.
ByteReader WholeHeader(ByteSpan documentStream, const FibLayout& layout) {
    return ByteReader(ByteReader(documentStream, ErrorCode::kRead).Take(layout.size));
}

FcLcb PairAt(const ByteReader& fib, size_t offset, bool shortLength) {
    ByteReader field = fib.At(offset);
    const u32 fc = field.U32();
    return {fc, shortLength ? field.U16() : field.U32()};
}

u32 PageValue(const ByteReader& fib, size_t offset) {
    return offset == 0 ? 0 : static_cast<u32>(i32{fib.At(offset).I16()});
}

void CopyFields(const ByteReader& fib, const FibLayout& layout, DocumentHeader& header) {
    const auto pair = [&](size_t offset) { return PairAt(fib, offset, layout.shortLengths); };
    StructureLocations& at = header.at;
    at = {};
    at.stshf = pair(layout.stshf);
    at.plcffndTxt = pair(layout.plcffndTxt);
    at.plcfSed = pair(layout.plcfSed);
    at.plcfHdd = pair(layout.plcfHdd);
    at.plcfBteChpx = pair(layout.plcfBteChpx);
    at.plcfBtePapx = pair(layout.plcfBtePapx);
    at.sttbfFfn = pair(layout.sttbfFfn);
    at.plcfFldMom = pair(layout.plcfFldMom);
    at.plcfFldHdr = pair(layout.plcfFldHdr);
    at.sttbfBkmk = pair(layout.sttbfBkmk);
    at.plcfBkf = pair(layout.plcfBkf);
    at.plcfBkl = pair(layout.plcfBkl);
    at.dop = pair(layout.dop);
    at.sttbfAssoc = pair(layout.sttbfAssoc);
    at.clx = pair(layout.clx);
    header.storyLengths = {};
    header.storyLengths[0] = fib.At(kCcpText).U32();
    header.storyLengths[1] = fib.At(kCcpFtn).U32();
    header.storyLengths[2] = fib.At(kCcpHdd).U32();
    header.pnChpFirst = PageValue(fib, layout.pnChpFirst);
    header.pnPapFirst = PageValue(fib, layout.pnPapFirst);
    header.cpnBteChp = PageValue(fib, layout.cpnBteChp);
    header.cpnBtePap = PageValue(fib, layout.cpnBtePap);
    Require(!header.complex || at.clx.lcb >= kMinimumClx, ErrorCode::kDamaged);
}

bool IsMultiByte(u32 codePage) {
    constexpr u32 kMultiByte[] = {932, 936, 949, 950, 1361};
    return std::ranges::find(kMultiByte, codePage) != std::end(kMultiByte);
}

// Arabic and Hebrew documents are read with the right-to-left code page of their language, when the system has it.
void TakeRightToLeftLanguage(LegacyHeader& legacy, u16 lid) {
    const u16 language = lid & kLanguageMask;
    if (language == kArabic && IsSupportedCodePage(1256)) {
        legacy.systemCodePage = 1256;
        legacy.defaultCharset = 178;
    } else if (language == kHebrew && IsSupportedCodePage(1255)) {
        legacy.systemCodePage = 1255;
        legacy.defaultCharset = 177;
    }
}

void ChooseWesternWord6(const ByteReader& fib, LegacyHeader& legacy) {
    TakeRightToLeftLanguage(legacy, fib.At(kLid).U16());
    const u16 chse = fib.At(kChse).U16(), chseTables = fib.At(kChseTables).U16();
    if (chse == kMacCharset || chseTables == kMacCharset) {
        legacy.macText = chse == kMacCharset;
        if (os::IsValidCodePage(kMacCodePage)) legacy.macCodePage = kMacCodePage;
    }
    legacy.codePage = chseTables == kMacCharset ? legacy.macCodePage : WesternCodePage(legacy.systemCodePage);
}

void RequireValidCodePage(u32 codePage) { Require(os::IsValidCodePage(codePage), ErrorCode::kDamaged); }

// The Far-East identifiers name their code page; the Chinese one leaves the last word to the font table.
void ChooseFarEast(const ByteReader& fib, u16 identifier, LegacyHeader& legacy) {
    legacy.bytesPerChar = 2;
    if (identifier == 0xA697) {
        RequireValidCodePage(legacy.codePage = 932);
    } else if (identifier == 0xA698 || identifier == 0x8098) {
        RequireValidCodePage(legacy.codePage = 949);
    } else {
        const u16 product = fib.At(kNProduct).U16();
        legacy.checkCodePageAfterFonts = true;
        legacy.codePage = product == kNProductSimplified ? 936 : 950;
        legacy.mayChooseChinese = product != kNProductSimplified && product != kNProductTraditional;
    }
}

void ReadWord6(ByteSpan documentStream, DocumentHeader& header, LegacyHeader& legacy) {
    const ByteReader fib = WholeHeader(documentStream, kWord6Layout);
    if (header.kind == ImportFormatKind::kWord6) {
        ChooseWesternWord6(fib, legacy);
    } else {
        ChooseFarEast(fib, header.identifier, legacy);
    }
    Require(!header.encrypted, ErrorCode::kEncrypted);
    CopyFields(fib, kWord6Layout, header);
}

void ReadWinWord2(ByteSpan documentStream, DocumentHeader& header, LegacyHeader& legacy) {
    const ByteReader fib = WholeHeader(documentStream, kWinWord2Layout);
    Require(header.nFib >= kMinimumWinWord2Nfib && fib.At(kCcpText).U32() != 0 && header.fcMin >= kMinimumWinWord2FcMin,
            ErrorCode::kNotADocument);
    Require(!header.encrypted, ErrorCode::kEncrypted);
    const u16 lid = fib.At(kLid).U16();
    if (lid >= kFirstWinWord2Lid) TakeRightToLeftLanguage(legacy, lid);
    legacy.codePage = WesternCodePage(legacy.systemCodePage);
    CopyFields(fib, kWinWord2Layout, header);
}

// WinWord 2.0 names the first bin pages, but either may be 0: it is then found from the other, or from the style
// sheet, which follows the bin pages.
void PlaceWinWord2BinPages(DocumentHeader& header) {
    Require(header.cpnBteChp != 0 && header.cpnBtePap != 0, ErrorCode::kDamaged);
    if (header.pnPapFirst == 0) {
        if (header.pnChpFirst != 0) {
            header.pnPapFirst = header.pnChpFirst + header.cpnBteChp;
        } else {
            const u32 stylePage = header.at.stshf.fc / kBinPageSize;
            Require(header.at.stshf.fc % kBinPageSize == 0 && stylePage > header.cpnBtePap, ErrorCode::kDamaged);
            header.pnPapFirst = stylePage - header.cpnBtePap;
        }
    }
    if (header.pnChpFirst == 0) {
        Require(header.pnPapFirst > header.cpnBteChp, ErrorCode::kDamaged);
        header.pnChpFirst = header.pnPapFirst - header.cpnBteChp;
    }
}

// Whether the 512-byte page begins its runs at the first position of the text.
bool PageStartsAtText(ByteSpan documentStream, u32 page, u32 fcMin) {
    const ByteReader stream(documentStream);
    const u64 at = u64{page} * kBinPageSize;
    return stream.Has(at + kBinPageSize) && stream.At(at).U32() == fcMin;
}

// The first page below `from`, down to `lowest`, whose runs begin at the text's first position.
std::optional<u32> FindPageDown(ByteSpan documentStream, u32 from, u32 lowest, u32 fcMin) {
    for (u32 page = from; page > lowest; --page) {
        if (PageStartsAtText(documentStream, page - 1, fcMin)) return page - 1;
    }
    return std::nullopt;
}

// WinWord 1.x counts its bin pages but does not place them: they lie in the pages just before the style sheet, the
// paragraph pages last. When the counts do not lead to pages that begin at the text, the pages are searched for.
void PlaceWinWord1BinPages(ByteSpan documentStream, DocumentHeader& header) {
    const u32 fcMin = header.fcMin;
    const u32 lowest = ((header.complex ? u64{fcMin} : u64{header.fcMac}) + kBinPageSize - 1) / kBinPageSize;
    const u32 stylePage = header.at.stshf.fc / kBinPageSize;
    if (header.cpnBtePap < stylePage) {
        header.pnPapFirst = stylePage - header.cpnBtePap;
        if (header.cpnBteChp < header.pnPapFirst) {
            header.pnChpFirst = header.pnPapFirst - header.cpnBteChp;
            if (header.pnChpFirst >= lowest && PageStartsAtText(documentStream, header.pnPapFirst, fcMin) &&
                PageStartsAtText(documentStream, header.pnChpFirst, fcMin)) {
                return;
            }
        }
    }
    const std::optional<u32> paragraphs = FindPageDown(documentStream, stylePage, lowest, fcMin);
    Require(paragraphs.has_value(), ErrorCode::kDamaged);
    header.pnPapFirst = *paragraphs;
    header.cpnBtePap = stylePage - *paragraphs;
    const std::optional<u32> characters = FindPageDown(documentStream, *paragraphs, lowest, fcMin);
    Require(characters.has_value(), ErrorCode::kDamaged);
    header.pnChpFirst = *characters;
    header.cpnBteChp = *paragraphs - *characters;
}

void ReadWinWord1(ByteSpan documentStream, DocumentHeader& header, LegacyHeader& legacy) {
    const ByteReader fib = WholeHeader(documentStream, kWinWord1Layout);
    legacy.codePage = WesternCodePage(legacy.systemCodePage);
    CopyFields(fib, kWinWord1Layout, header);
    PlaceWinWord1BinPages(documentStream, header);
}

}  // namespace

u32 WesternCodePage(u32 systemCodePage) {
    return systemCodePage != 1252 && IsMultiByte(systemCodePage) && os::IsValidCodePage(1252) ? 1252 : systemCodePage;
}

WString ReadAssocTitle(ByteSpan documentStream, FcLcb sttbfAssoc, u32 codePage) {
    constexpr u32 kTitleEntry = 2;
    if (sttbfAssoc.lcb < 3) return {};
    const ByteReader stream(documentStream);
    if (!stream.Has(u64{sttbfAssoc.fc} + sttbfAssoc.lcb)) return {};
    ByteSpan table = stream.At(sttbfAssoc.fc).Rest().first(sttbfAssoc.lcb);
    const u16 length = ByteReader(table).U16();
    if (length < table.size()) table = table.first(length);
    if (table.size() < 3) return {};
    ByteReader entries(table.subspan(2));
    for (u32 entry = 0; entries.Has(2); ++entry) {
        const u8 size = entries.U8();
        if (!entries.Has(size)) return {};
        const ByteSpan text = entries.Take(size);
        if (entry != kTitleEntry) continue;
        WString title;
        if (!text.empty()) MultiByteToWString(title, text, codePage);
        return title;
    }
    return {};
}

LegacyHeader ReadLegacyFib(ByteSpan documentStream, DocumentHeader& header) {
    LegacyHeader legacy;
    legacy.systemCodePage = os::kAnsiCodePage;
    switch (header.kind) {
        case ImportFormatKind::kWord6:
        case ImportFormatKind::kWord6FarEast: ReadWord6(documentStream, header, legacy); break;
        case ImportFormatKind::kWinWord2:
            ReadWinWord2(documentStream, header, legacy);
            PlaceWinWord2BinPages(header);
            legacy.oldFormat = true;
            break;
        case ImportFormatKind::kWinWord1:
            ReadWinWord1(documentStream, header, legacy);
            legacy.oldFormat = true;
            break;
        default: ThrowError(ErrorCode::kInternal);
    }
    return legacy;
}

}  // namespace pvword

#include "reader/word97/fib.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// Entries of [MS-DOC] FibRgLw97 and pairs of FibRgFcLcb97 that the reader keeps.
enum LongIndex : size_t {
    kCcpText = 3,
    kPnFbpChpFirst = 11,
    kPnChpFirst = 12,
    kCpnBteChp = 13,
    kPnFbpPapFirst = 14,
    kPnPapFirst = 15,
    kCpnBtePap = 16,
};
constexpr size_t kMinimumLongs = 22;
constexpr size_t kMinimumShorts = 14;
constexpr size_t kMinimumPairs = 93;
constexpr u32 kUnusedPageNumber = 0xFFFFF;
// [MS-DOC] Fib: after the base, three arrays that each follow their count, of shorts (FibRgW97), longs (FibRgLw97)
// and FcLcb pairs (FibRgFcLcb97), then the count of the newer fields.
constexpr u64 kCountSize = 2;
constexpr u64 kShortSize = 2, kLongSize = 4, kPairSize = 8;

// A counted array of the FIB, read into room for at least the entries that Word 97 defines.
Vector<le32> ReadCounted(ByteReader& fib, size_t count, size_t entrySize, size_t minimum) {
    Vector<le32> entries(std::max(count, minimum) * entrySize / 4);
    CopyBytes({reinterpret_cast<u8*>(entries.data()), count * entrySize}, fib.Take(u64{count} * entrySize));
    return entries;
}

ImportFormatKind KindOf(u16 identifier) {
    switch (identifier) {
        case kIdentWord97: return ImportFormatKind::kWord97;
        case kIdentWord6: return ImportFormatKind::kWord6;
        case 0x8098:
        case 0xA697:
        case 0xA698:
        case 0xA699: return ImportFormatKind::kWord6FarEast;
        case kIdentWinWord2: return ImportFormatKind::kWinWord2;
        case kIdentWinWord1: return ImportFormatKind::kWinWord1;
        case kIdentPage128: return ImportFormatKind::kPage128;
        default: ThrowError(ErrorCode::kNotADocument);
    }
}

void KeepBase(DocumentHeader& header, const FibBase& base) {
    header.identifier = base.wIdent;
    header.kind = KindOf(base.wIdent);
    header.nFib = base.nFib;
    header.complex = (base.flags & fib_flag::kComplex) != 0;
    header.encrypted = header.kind != ImportFormatKind::kPage128 && (base.flags & fib_flag::kEncrypted) != 0;
    header.envr = base.envr;
    header.tableStreamIs1Table = (base.flags & fib_flag::kWhichTblStm) != 0;
    header.fcMin = base.fcMin;
    header.fcMac = base.fcMac;
}

void KeepLongs(DocumentHeader& header, const Vector<le32>& longs) {
    Require(longs[kPnFbpChpFirst] == 0 || longs[kPnFbpChpFirst] == kUnusedPageNumber, ErrorCode::kNotADocument);
    Require(longs[kPnFbpPapFirst] == 0 || longs[kPnFbpPapFirst] == kUnusedPageNumber, ErrorCode::kNotADocument);
    for (size_t story = 0; story < kStoryCount; ++story) header.storyLengths[story] = longs[kCcpText + story];
    header.pnChpFirst = longs[kPnChpFirst];
    header.cpnBteChp = longs[kCpnBteChp];
    header.pnPapFirst = longs[kPnPapFirst];
    header.cpnBtePap = longs[kCpnBtePap];
}

void KeepPairs(StructureLocations& at, const Vector<le32>& pairs) {
    using enum FibSlot;
    const auto pair = [&](FibSlot slot) {
        const size_t index = size_t(slot);
        return FcLcb{pairs[2 * index], pairs[2 * index + 1]};
    };
    at = {pair(kStshf),          pair(kPlcffndTxt),     pair(kPlcfSed),    pair(kPlcfHdd),     pair(kPlcfBteChpx),
          pair(kPlcfBtePapx),    pair(kSttbfFfn),       pair(kPlcfFldMom), pair(kPlcfFldHdr),  pair(kSttbfBkmk),
          pair(kPlcfBkf),        pair(kPlcfBkl),        pair(kDop),        pair(kSttbfAssoc),  pair(kClx),
          pair(kPlcSpaMom),      pair(kPlcSpaHdr),      pair(kDggInfo),    pair(kPlcftxbxTxt), pair(kPlcfFldTxbx),
          pair(kPlcfHdrtxbxTxt), pair(kPlcffldHdrTxbx), pair(kPlfLst),     pair(kPlfLfo),      pair(kSttbListNames)};
    Require(at.clx.lcb >= 5, ErrorCode::kDamaged);
    // List tables that overlap or are too short to hold their counts are left out; the text still reads.
    const bool listsUsable =
        at.plfLfo.lcb >= 4 && at.plfLst.lcb >= 2 && u64{at.plfLst.fc} + at.plfLst.lcb <= at.plfLfo.fc;
    if (!listsUsable) at.plfLst.lcb = at.plfLfo.lcb = 0;
}

void ReadWord97Rest(DocumentHeader& header, ByteReader& fib) {
    Require(!header.encrypted, ErrorCode::kEncrypted);
    const u16 csw = fib.U16();
    Require(csw >= kMinimumShorts, ErrorCode::kNotADocument);
    fib.Skip(csw * kShortSize);
    const u16 cslw = fib.U16();
    Require(cslw >= kMinimumShorts, ErrorCode::kNotADocument);
    KeepLongs(header, ReadCounted(fib, cslw, kLongSize, kMinimumLongs));
    const u16 cbRgFcLcb = fib.U16();
    Require(cbRgFcLcb >= kMinimumPairs, ErrorCode::kNotADocument);
    KeepPairs(header.at, ReadCounted(fib, cbRgFcLcb, kPairSize, kMinimumPairs));
    header.newerWriter = fib.U16() != 0;
}

// The FIB's length is known once its counts are read. Where the stream ends sooner, it is all of the stream, so that
// the FIB reads from these bytes as it would from the whole stream.
u64 FibLength(const StreamBytes& stream) {
    Bytes scratch;
    u64 length = sizeof(FibBase);
    for (const u64 entrySize : {kShortSize, kLongSize, kPairSize}) {
        if (!stream.Has(length, kCountSize)) return stream.Size();
        length += kCountSize + entrySize * ByteReader(stream.Read(length, kCountSize, scratch)).U16();
    }
    return std::min(length + kCountSize, stream.Size());
}

DocumentHeader ParseFib(ByteSpan bytes) {
    ByteReader fib(bytes, ErrorCode::kRead);
    Require(fib.Has(sizeof(FibBase)), ErrorCode::kNotADocument);
    const auto base = fib.Read<FibBase>();
    DocumentHeader header;
    KeepBase(header, base);
    const bool word6 = header.kind == ImportFormatKind::kWord6 || header.kind == ImportFormatKind::kWord6FarEast;
    Require(!word6 || header.nFib >= 67, ErrorCode::kUnsupported);
    if (header.kind == ImportFormatKind::kWord97) ReadWord97Rest(header, fib);
    return header;
}

}  // namespace

DocumentHeader ReadFib(const StreamBytes& documentStream) {
    Bytes scratch;
    return ParseFib(documentStream.Read(0, FibLength(documentStream), scratch));
}

DocumentProperties ReadDop(ByteSpan tableStream, FcLcb dop) {
    // Offsets in [MS-DOC] Dop of the fields that reading uses; a shorter Dop leaves them 0.
    constexpr size_t kDopRoom = 674, kFacingPages = 0, kHeaderFlags = 1, kNoTabForInd = 8, kDxaTab = 10;
    constexpr size_t kIncludeFlags = 410, kAutoSpacingFlags = 512, kLongDop = 500;
    std::array<u8, kDopRoom> bytes{};
    ByteReader stream(tableStream, ErrorCode::kRead);
    CopyBytes(bytes, stream.Seek(dop.fc).Take(std::min<u32>(dop.lcb, kDopRoom)));
    ByteReader fields(bytes);
    DocumentProperties properties;
    properties.defaultTabWidth = fields.At(kDxaTab).U16();
    properties.headerFlags = bytes[kHeaderFlags];
    properties.tabForIndent = (bytes[kNoTabForInd] & 1) == 0;
    if (dop.lcb >= kLongDop) {
        const u16 include = fields.At(kIncludeFlags).U16();
        properties.includeHeader = (include & 0x1000) != 0;
        properties.includeFooter = (include & 0x2000) != 0;
    }
    properties.dontUseHtmlAutoSpacing = (bytes[kAutoSpacingFlags] & 0x4) != 0;
    properties.facingPages = (bytes[kFacingPages] & 1) != 0;
    return properties;
}

}  // namespace pvword

/*
 * Packs a part's content into one contiguous run of bytes: length word, text, header, record
 * heads, part records, then the optional tables that the flags select. Each run or format record
 * is split in two: its head is always written, its tail only when the matching flag is set. Sizes
 * are computed ahead by separate functions, so sizing and writing must change together; the last
 * check in Serialize stops on a difference.
 */
#include "reader/text/text_part.h"

#include "platform/base/arithmetic.h"
#include "platform/base/byte_writer.h"

namespace pvword {
namespace {

using Header = HostTextBlockHeader;

template <Record T>
void WriteHeads(ByteWriter& out, const Vector<T>& records, size_t headSize) {
    for (const T& record : records) out.Append(BytesOf(record).first(headSize));
}

template <Record T>
void WriteTails(ByteWriter& out, const Vector<T>& records, size_t headSize) {
    for (const T& record : records) out.Append(BytesOf(record).subspan(headSize));
}

// A two-byte count, then each name with a two-byte terminator: "ab" and "c" take 2 + 6 + 4 = 12
// bytes. An empty list still takes 2.
u32 NamesSize(const Vector<WString>& names) {
    u32 size = 2;
    for (const WString& name : names) size += 2 * static_cast<u32>(name.size()) + 2;
    return size;
}

// The bytes after the header's size word.
u32 TablesSize(const PartContent& part) {
    const u32 charRuns = static_cast<u32>(part.charRuns.size()), charFormats = static_cast<u32>(part.charFormats.size());
    const u32 paraRuns = static_cast<u32>(part.paraRuns.size()), paraFormats = static_cast<u32>(part.paraFormats.size());
    u32 size = sizeof(Header) - 4 + kCharRunHeadSize * charRuns + kCharFormatHeadSize * charFormats +
               kParaRunHeadSize * paraRuns + kParaFormatHeadSize * paraFormats +
               static_cast<u32>(part.partRecords.size());
    // Each test below has its counterpart in WriteOptionalTables; a flag handled in only one of
    // them makes the size word wrong.
    const u16 flags = part.flags;
    if (flags & Header::kCharFormatTails) size += (sizeof(FI_CHARFORMAT) - kCharFormatHeadSize) * charFormats;
    if (flags & Header::kDocumentRecord) size += sizeof(HostTextDocumentRecord);
    if (flags & Header::kParaFormatTails) size += (sizeof(FI_PARAFORMAT) - kParaFormatHeadSize) * paraFormats;
    if (flags & Header::kCharRunTails) size += (sizeof(FI_CHARRUN) - kCharRunHeadSize) * charRuns;
    if (flags & Header::kParaRunTails) size += (sizeof(FI_PARARUN) - kParaRunHeadSize) * paraRuns;
    if (flags & Header::kSectionRuns) size += 2 + sizeof(FI_SECTIONRUN) * static_cast<u32>(part.sectionRuns.size());
    if (flags & Header::kNames) size += NamesSize(part.names);
    return size;
}

void WriteHeader(ByteWriter& out, const PartContent& part) {
    Header header{};
    header.size = TablesSize(part);
    header.charRunCount = Narrow<u16>(part.charRuns.size());
    header.charFormatCount = Narrow<u16>(part.charFormats.size());
    header.paraRunCount = Narrow<u16>(part.paraRuns.size());
    header.paraFormatCount = Narrow<u16>(part.paraFormats.size());
    // Carried as a count of its own, because partRecords is appended as plain bytes and its size
    // is a byte count.
    header.partRecordCount = part.partRecordCount;
    header.flags = part.flags;
    out.Write(header);
}

// Nothing written here marks where a table begins: its place follows from the flags, the counts
// and this order.
void WriteOptionalTables(ByteWriter& out, const PartContent& part) {
    const u16 flags = part.flags;
    if (flags & Header::kCharFormatTails) WriteTails(out, part.charFormats, kCharFormatHeadSize);
    if (flags & Header::kDocumentRecord) {
        HostTextDocumentRecord record{};
        record.codePage = part.baseCodePage;
        out.Write(record);
    }
    if (flags & Header::kParaFormatTails) WriteTails(out, part.paraFormats, kParaFormatHeadSize);
    if (flags & Header::kCharRunTails) WriteTails(out, part.charRuns, kCharRunHeadSize);
    if (flags & Header::kParaRunTails) WriteTails(out, part.paraRuns, kParaRunHeadSize);
    if (flags & Header::kSectionRuns) {
        // The header has no count for section runs or names, so each of these tables starts with
        // its own.
        out.U16(Narrow<u16>(part.sectionRuns.size()));
        out.WriteArray(part.sectionRuns);
    }
    if (flags & Header::kNames) {
        out.U16(Narrow<u16>(part.names.size()));
        for (const WString& name : part.names) out.TerminatedUtf16(name);
    }
}

}  // namespace

// "Hi" with its terminator is 3 characters: 4 + 6 + 4 = 14 bytes, to which TablesSize adds the
// rest.
u32 SerializedSize(const PartContent& part) { return 4 + 2 * part.Characters() + 4 + TablesSize(part); }

void Serialize(const PartContent& part, MutableByteSpan room) {
    // The length word leaves out the terminator that the text is written with, so the text must
    // really end in one.
    Require(!part.text.empty() && part.text.back() == u'\0', ErrorCode::kInternal);
    ByteWriter out(room);
    out.U32(kTextLength.Holding(Narrow<u16>(part.Characters() - 1)) | kTextWidth.Holding(kUtf16Text));
    out.Utf16(part.text);
    WriteHeader(out, part);
    WriteHeads(out, part.charRuns, kCharRunHeadSize);
    WriteHeads(out, part.charFormats, kCharFormatHeadSize);
    WriteHeads(out, part.paraRuns, kParaRunHeadSize);
    WriteHeads(out, part.paraFormats, kParaFormatHeadSize);
    out.Append(part.partRecords);
    WriteOptionalTables(out, part);
    Require(out.Position() == room.size(), ErrorCode::kInternal);
}

Bytes Serialize(const PartContent& part) {
    Bytes bytes(SerializedSize(part));
    Serialize(part, bytes);
    return bytes;
}

}  // namespace pvword

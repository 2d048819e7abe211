/*
 * Writes a host document as bytes and splits such bytes into a view. The order is header, text
 * parts, a zero u32, the object record, a u16 count of sections, then the sections.
 * SerializedSize, WriteTo and ParseHostDocument each rely on that layout, so a change to it must
 * be made in all three.
 */
#include "hostblock/document_block.h"

#include "platform/base/arithmetic.h"

namespace pvword {

namespace {

constexpr ErrorCode kInconsistent = ErrorCode::kInternal;

// The highest section that a main-text part's section breaks name; none names section 0.
u32 HighestSection(const CFTextBlock& part) {
    u32 highest = 0;
    for (u32 i = 0; i < part.Count(BlockTable::kSectionRuns); ++i) {
        const u32 section = part.SectionRun(i).section;
        Require(section != 0, kInconsistent);
        highest = std::max(highest, section);
    }
    return highest;
}

}  // namespace

size_t HostDocument::SerializedSize() const {
    // The first 4 is the zero after the parts, the second the record's length, which the parser
    // reads ahead of the record; the 2 is the section count.
    size_t size = sizeof(HostDocumentHeader) + 4 + 4 + record.SerializedSize() + 2;
    for (const HostTextBlock& part : parts) size += part.SerializedSize();
    for (const HostSection& section : sections) size += section.SerializedSize();
    return size;
}

void HostDocument::WriteTo(ByteWriter& out) const {
    HostDocumentHeader header{};
    header.version = version;
    header.partCount = Narrow<u16>(static_cast<i64>(parts.size()));
    header.headerLength = HostDocumentHeader::kLength;
    out.Write(header);
    for (const HostTextBlock& part : parts) part.WriteTo(out);
    out.U32(0);
    record.WriteTo(out);
    out.U16(Narrow<u16>(static_cast<i64>(sections.size())));
    for (const HostSection& section : sections) section.WriteTo(out);
}

Bytes HostDocument::Serialize() const {
    Bytes bytes;
    bytes.reserve(SerializedSize());
    ByteWriter out(bytes);
    WriteTo(out);
    return bytes;
}

HostDocumentView ParseHostDocument(ByteSpan block) {
    HostDocumentView view;
    Require(block.size() >= sizeof(HostDocumentHeader), ErrorCode::kNotADocument);
    ByteReader reader(block, kInconsistent);
    view.header = reader.Read<HostDocumentHeader>();
    Require(view.header.partCount != 0, ErrorCode::kNotADocument);
    // The header's own length decides where the parts begin, so a header that states more than its
    // known size has the extra bytes skipped.
    reader.Seek(view.header.headerLength);
    CFTextBlock part;
    u32 highestSection = 0;
    for (u32 i = 0; i < view.header.partCount; ++i) {
        // No length precedes a part: each is parsed against all that remains, and the size of its
        // parsed block tells how far to advance.
        part.Parse(reader.Rest());
        view.parts.push_back(reader.Take(part.Block().size()));
        highestSection = std::max(highestSection, HighestSection(part));
    }
    Require(reader.U32() == 0, kInconsistent);
    view.recordBytes = reader.Take(reader.U32());
    if (!view.recordBytes.empty()) view.record = ReadObjectRecord(view.recordBytes);
    // A block may end right after the record and then counts as having no section records.
    const u16 sections = reader.AtEnd() ? 0 : reader.U16();
    ParseHostSectionRecords(view.sections, reader.Rest(), sections);
    // A document without section records has one section all the same.
    Require(highestSection <= std::max<size_t>(sections, 1), kInconsistent);
    return view;
}

}  // namespace pvword

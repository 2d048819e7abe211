#include "writer/content/field_fixtures.h"

#include "support/host_blocks.h"

namespace pvword::fltexp::test {
namespace {

u8 KindOfRecord(const Vector<HostPart>& records, u16 id) {
    for (const HostPart& record : records) {
        if (record.head.id == id) return static_cast<u8>(record.head.kind.get());
    }
    return 0;
}

}  // namespace

HostTextBlock BlockOf(std::initializer_list<Segment> segments, Vector<HostPart> records) {
    WString text;
    for (const Segment& segment : segments) text += segment.text;
    HostTextBlock block = pvword::test::PlainBlock(text);
    const FI_CHARRUN plain = block.charRuns[0];
    block.charRuns.clear();
    u16 first = 1;
    for (const Segment& segment : segments) {
        FI_CHARRUN run = plain;
        run.first = first;
        run.count = static_cast<u16>(segment.text.size());
        run.recordId = segment.record;
        run.recordKind = KindOfRecord(records, segment.record);
        block.charRuns.push_back(run);
        first = static_cast<u16>(first + segment.text.size());
    }
    block.charRuns.back().count = static_cast<u16>(block.charRuns.back().count + 1);  // the terminator
    block.partRecords = std::move(records);
    return block;
}

HostPart Record(u16 id, HostPartKind kind, Bytes data, u32 value) {
    HostPart record{};
    record.head.id = id;
    record.head.kind = kind;
    record.head.value = value;
    record.head.dataLength = static_cast<u32>(data.size());
    record.data = std::move(data);
    return record;
}

Bytes TextData(WStringView text) {
    Bytes bytes;
    ByteWriter(bytes).TerminatedUtf16(text);
    return bytes;
}

Bytes Tokens(std::initializer_list<WStringView> tokens) {
    Bytes bytes;
    ByteWriter out(bytes);
    for (const WStringView token : tokens) out.TerminatedUtf16(token);
    out.U16(0);
    return bytes;
}

HostDocument DocumentOf(std::initializer_list<HostTextBlock> parts) {
    HostDocument document;
    document.parts = parts;
    return document;
}

FieldTable FieldTableOf(const ExportedDocument& exported, FibSlot slot) {
    const FcLcb where = exported.fib.rgFcLcb[size_t(slot)];
    FieldTable table;
    if (where.lcb == 0) return table;
    const u32 count = (where.lcb - 4) / 6;
    ByteReader cps = ByteReader(exported.table).Seek(where.fc);
    ByteReader flds = ByteReader(exported.table).Seek(where.fc + 4 * (count + 1));
    for (u32 index = 0; index < count; ++index) table.entries.push_back({cps.U32(), flds.Read<Fld>()});
    table.closingCp = cps.U32();
    return table;
}

}  // namespace pvword::fltexp::test

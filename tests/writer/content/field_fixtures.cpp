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

// [MS-DOC] PlcBteChpx gives the pages; each ChpxFkp maps FCs to the offsets of their CHPX.
Vector<u16> RunSprmsAt(const ExportedDocument& exported, u32 cp) {
    constexpr u32 kPage = 512;
    const u32 fc = 1024 + 2 * cp;
    const FcLcb bins = exported.fib.rgFcLcb[size_t(FibSlot::kPlcfBteChpx)];
    const u32 pages = (bins.lcb - 4) / 8;
    ByteReader bin = ByteReader(exported.table).Seek(bins.fc + 4 * (pages + 1));
    for (u32 page = 0; page < pages; ++page) {
        const ByteSpan fkp = ByteSpan(exported.wordDocument).subspan(bin.U32() * kPage, kPage);
        const u8 runs = fkp[kPage - 1];
        ByteReader fcs(fkp);
        for (u32 run = 0; run < runs; ++run) {
            const u32 from = fcs.U32();
            const u32 to = ByteReader(fkp).Seek(4 * (run + 1)).U32();
            if (fc < from || fc >= to) continue;
            const u8 offset = fkp[4 * (runs + 1) + run];
            Vector<u16> codes;
            if (offset == 0) return codes;
            ByteReader chpx = ByteReader(fkp).Seek(2 * offset);
            ByteReader grpprl(chpx.Take(chpx.U8()));
            while (grpprl.Remaining() >= 2) {
                const u16 code = grpprl.U16();
                codes.push_back(code);
                static constexpr u8 kOperandSizes[] = {1, 1, 2, 4, 2, 2, 0, 3};
                const u8 spra = code >> 13;
                grpprl.Take(spra == 6 ? grpprl.U8() : kOperandSizes[spra]);
            }
            return codes;
        }
    }
    return {};
}

}  // namespace pvword::fltexp::test

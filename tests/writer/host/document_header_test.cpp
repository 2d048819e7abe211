/*
 * Serializes host documents, opens them from global memory and checks what CFDocumentHeader takes
 * from the record, styles and sections, and which blocks are refused. Opened works in two steps:
 * its constructor copies and opens the block, and Read then parses the header, with or without the
 * caller's parameters. Where the caller gives a value it outranks the record, and the record
 * outranks the defaults.
 */
#include "writer/host/document_header.h"

#include <gtest/gtest.h>

#include "support/bytes.h"
#include "writer/support/host_document_builder.h"

namespace pvword::fltexp {
namespace {

using pvword::test::ErrorOf;
using test::CopyToGlobal;
using test::StyleRecord;

// block is declared before host and so destroyed after it, which keeps the memory in place while
// the host document exists.
struct Opened {
    CFGlobalMem block;
    CFHostDocument host;
    CFHostStyles styles;
    CFDocumentHeader header;

    explicit Opened(ByteSpan bytes) {
        CopyToGlobal(bytes, block);
        host.OpenHostDocument(block.Handle());
    }
    void Read(const FilterParams* params = nullptr) { header.ReadDocumentHeader(host, params, styles); }
};

HostDocument DocumentWithRecord() {
    HostDocument builder = test::PlainDocument();
    // With two parts, the record is found only by stepping over both.
    builder.parts.push_back(builder.parts[0]);
    builder.record.Header().pageWidth = 11906;
    // 0xFFFF stands for no margin given; the test expects the default 1800 in its place.
    builder.record.Header().leftMargin = 0xFFFF;
    builder.record.SetTitle(u"Report");
    builder.record.SetLocation(u"C:\\Docs\\report.doc");
    Bytes styles = StyleRecord(u"Normal");
    const Bytes strong = StyleRecord(u"Strong", HostStyleRecord::kCharacterStyle);
    styles.insert(styles.end(), strong.begin(), strong.end());
    // The 2 is the number of sub-records and has to agree with the two styles joined above.
    builder.record.SetData(2, styles);
    builder.record.SetStringList({WString(u"Normal"), WString(u"Strong")});
    builder.sections.emplace_back();
    return builder;
}

TEST(DocumentHeader, TakesTheRecordBehindAllParts) {
    Opened opened(DocumentWithRecord().Serialize());
    opened.Read();
    const DocumentSettings& settings = opened.header.Settings();
    EXPECT_EQ(settings.title, u"Report");
    EXPECT_EQ(settings.baseLocation, u"C:\\Docs\\report.doc");
    // The link base ends in a backslash that the record's location lacks.
    EXPECT_EQ(opened.header.LinkBase().FileLocation(), u"C:\\Docs\\report.doc\\");
    EXPECT_EQ(opened.header.Page().width, 11906u);
    EXPECT_EQ(opened.header.Page().margins[kLeftMargin], 1800u);
    EXPECT_EQ(opened.styles.Entries().size(), 2u);
    EXPECT_EQ(opened.header.Names(), (Vector<WString>{WString(u"Normal"), WString(u"Strong")}));
    EXPECT_EQ(opened.header.SectionViews().size(), 1u);
}

TEST(DocumentHeader, TheCallerWinsOverTheRecord) {
    Opened opened(DocumentWithRecord().Serialize());
    FilterParams params{};
    params.pageWidth = 10000;
    params.leftMargin = 300;
    params.topMargin = params.rightMargin = params.bottomMargin = 0xFFFF;
    params.pageColor = HostObjectRecord::kNoPageColor;
    params.hyperlinkBase = u"http://example.org/";
    params.options = PV_OPTION_TITLE;
    CFGlobalMem title;
    // The text takes 12 of the 16 bytes; GMEM_ZEROINIT leaves the other 4 zero, which ends the
    // string. The block has to outlive Read, as params carries only its handle.
    title.Alloc(16, GMEM_MOVEABLE | GMEM_ZEROINIT);
    CopyBytes({title.Lock(), 16}, BytesOf(WStringView(u"Caller")));
    title.Unlock();
    params.title = title.Handle();
    opened.Read(&params);
    EXPECT_EQ(opened.header.Settings().title, u"Caller");
    EXPECT_EQ(opened.header.Settings().baseLocation, u"http://example.org/");
    EXPECT_EQ(opened.header.Page().width, 10000u);
    EXPECT_EQ(opened.header.Page().margins[kLeftMargin], 300u);
}

TEST(DocumentHeader, ARecordThatContradictsItselfIsLeftUnread) {
    const HostDocument builder = DocumentWithRecord();
    Bytes bytes = builder.Serialize();
    // The record's data says it holds a third sub-record, which is not there.
    size_t recordHeader = HostDocumentHeader::kLength + 2 * sizeof(le32);
    for (const HostTextBlock& part : builder.parts) recordHeader += part.SerializedSize();
    bytes[recordHeader + offsetof(HostObjectRecord, subRecordCount)] = 3;
    Opened opened(bytes);
    opened.Read();
    // The record is dropped as a whole: no title, no styles, and the default width 12240 in place
    // of the record's 11906. The section is still read.
    EXPECT_TRUE(opened.header.Settings().title.empty());
    EXPECT_TRUE(opened.styles.Entries().empty());
    EXPECT_EQ(opened.header.Page().width, 12240u);
    EXPECT_EQ(opened.header.SectionViews().size(), 1u);
}

TEST(DocumentHeader, ABlockThatEndsBeforeItsPartsOrSectionsIsInconsistent) {
    const Bytes whole = DocumentWithRecord().Serialize();
    // Each cut has to leave a block that still opens, because Opened is constructed outside
    // ErrorOf; the error is expected from Read.
    for (const size_t cut : {size_t{300}, whole.size() - 3, whole.size() - 60}) {
        Opened opened(ByteSpan(whole).first(cut));
        EXPECT_EQ(ErrorOf([&] { opened.Read(); }), ErrorCode::kInternal) << cut;
    }
}

struct OpenCase {
    size_t size;
    u16 version;
    u16 parts;
    u32 headerLength;
    ErrorCode expected;
};

// The version is judged before the part count: 1799 with no parts gives kVersion, not
// kNotADocument. The header takes 14 bytes and the block must be longer than that, so 14 is
// refused while 15 with one part opens. A headerLength of 13 is refused even though the block is
// large enough.
TEST(HostDocument, RefusesBlocksThatCannotBeADocument) {
    for (const OpenCase& row :
         {OpenCase{14, 1800, 1, 14, ErrorCode::kNotADocument}, OpenCase{15, 1800, 0, 14, ErrorCode::kNotADocument},
          OpenCase{15, 1800, 1, 13, ErrorCode::kNotADocument}, OpenCase{15, 1799, 0, 14, ErrorCode::kVersion},
          OpenCase{15, 1801, 1, 14, ErrorCode::kVersion}, OpenCase{15, 1800, 1, 14, ErrorCode::kNone}}) {
        CFGlobalMem block;
        block.Alloc(row.size, GMEM_MOVEABLE | GMEM_ZEROINIT);
        HostDocumentHeader header{};
        header.version = row.version;
        header.partCount = row.parts;
        header.headerLength = row.headerLength;
        CopyBytes({block.Lock(), row.size}, BytesOf(header));
        block.Unlock();
        CFHostDocument host;
        EXPECT_EQ(ErrorOf([&] { host.OpenHostDocument(block.Handle()); }), row.expected)
            << row.size << " " << row.version;
    }
    CFHostDocument host;
    EXPECT_EQ(ErrorOf([&] { host.OpenHostDocument(nullptr); }), ErrorCode::kNotADocument);
}

}  // namespace
}  // namespace pvword::fltexp

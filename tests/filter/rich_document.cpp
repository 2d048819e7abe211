/*
 * Builds a host document with a hyperlink, a page number, a picture, an OLE object and a
 * two-by-two table. The text comes first; records, objects and table cells then refer to it by
 * number, order or position, so changing the text means checking all of these.
 */
#include "filter/rich_document.h"

#include "platform/storage/compound_file_writer.h"
#include "writer/content/field_fixtures.h"
#include "writer/content/picture_fixtures.h"

namespace pvword::test {
namespace {

using fltexp::test::OleItem;
using fltexp::test::PictureItem;
using fltexp::test::PicturePayload;
using fltexp::test::Record;
using fltexp::test::RedPng;
using fltexp::test::TextData;

HostCellFormat PlainCell() {
    HostCellFormat format{};
    format.borderColor.fill(HostCellFormat::kAutomaticColor);
    format.shading = HostCellFormat::kNoShading;
    format.rowFlags = HostCellFormat::kRowMayBreak | HostCellFormat::kNotHeaderRow;
    return format;
}

}  // namespace

HostDocument RichDocument() {
    const WStringView cells = u"a\nb\nc\nd\n";
    // The number beside a run ties it to the record with the same number. The two \x01 characters
    // stand for the objects, in the order in which they are appended below.
    HostTextBlock block = fltexp::test::BlockOf(
        {{u"See "}, {u"the site", 1}, {u" on page "}, {u"1", 2}, {u": \x01 \x01\n"}, {cells}, {u"end"}},
        {Record(1, HostPartKind::kHyperlink, TextData(u"http://example.com/")),
         Record(2, HostPartKind::kPageNumber, {}, 1)});
    block.objects.push_back(PictureItem(PicturePayload("png", RedPng(4))));
    CompoundFileWriter object;
    object.Root().CreateStream(u"Contents")->Write(Bytes(300, 7));
    block.objects.push_back(OleItem(object.Serialise()));
    // Cell positions are one higher than indexes into the text. Each cell is a letter and a line
    // end, so starts lie 2 apart: the third cell begins at first + 4.
    const u16 first = static_cast<u16>(block.text.find(cells) + 1);
    HostTableGrid grid{2, 2, {}};
    // Cells run row by row; cell % 2 gives the column, so left edges alternate between 0 and 1500.
    for (u16 cell = 0; cell < 4; ++cell)
        grid.cells.push_back({static_cast<u16>(first + 2 * cell),
                              static_cast<u16>(first + 2 * cell + 1),
                              cell % 2 * 1500,
                              1500,
                              1,
                              0,
                              {}});
    block.tableList = {grid};
    block.cellFormats = {PlainCell()};
    // The flags must announce the table list and cell formats that were just added.
    block.flags |= HostTextBlockHeader::kTableList | HostTextBlockHeader::kCellFormatTails;
    HostDocument document;
    document.parts.push_back(std::move(block));
    return document;
}

}  // namespace pvword::test

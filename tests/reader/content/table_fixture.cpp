/*
 * Drives the text builder and the table together, so that tests can write a document as cells,
 * paragraphs and row ends. Text goes to the builder first, because the table takes its positions
 * from the builder's length. RowEnd only marks a row as pending; a paragraph outside the table, or
 * Finish, flushes it.
 */
#include "reader/content/table_fixture.h"

namespace pvword::test {

void TableFeed::EndParagraph() {
    builder.Append(u'\n');
    RunLook look;
    look.run.color = FI_CHARRUN::kAutomaticColor;
    look.run.shading = FI_CHARRUN::kNoShading;
    builder.CloseCharRun(look, {});
    const bool inTable = table.Depth() != 0;
    // Positions count from 1 and include the last: "a" and its mark at the start are 1 to 2.
    if (inTable) table.AddParagraph(builder.ParagraphStart() + 1, builder.Length());
    builder.CloseParagraphRun(FI_PARAFORMAT{}, 0);
    if (!inTable) table.FlushPendingRow();
}

void TableFeed::Cell(WStringView text, u32 depth) {
    table.SetDepth(static_cast<i32>(depth));
    builder.Append(text);
    if (table.CellEnd(builder.Length(), 0)) EndParagraph();
}

void TableFeed::Paragraph(WStringView text, u32 depth) {
    table.SetDepth(static_cast<i32>(depth));
    builder.Append(text);
    EndParagraph();
}

void TableFeed::RowEnd(std::initializer_list<CellSpec> cells, i16 left, bool nested) {
    CWTap& tap = state.tap;  // its borders and shadings stay as the test set them
    tap.itcMac = static_cast<u16>(cells.size());
    tap.rgdxaCenter[0] = left;
    u32 i = 0;
    for (const CellSpec& cell : cells) {
        tap.rgtc[i] = Tc{};
        tap.rgtc[i].tcgrf = cell.tcgrf;
        // Edges add up: widths 1000 and 2000 from 0 give 0, 1000, 3000.
        tap.rgdxaCenter[i + 1] = static_cast<i16>(tap.rgdxaCenter[i] + cell.width);
        ++i;
    }
    table.SetRowEndPending(nested);
}

void TableFeed::Outside(WStringView text) {
    table.SetDepth(0);
    builder.Append(text);
    EndParagraph();
}

TableOutput TableFeed::Finish() {
    table.FlushPendingRow();
    return table.TakeOutput();
}

}  // namespace pvword::test

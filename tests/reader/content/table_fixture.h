#pragma once

#include <initializer_list>

#include "reader/content/table_builder.h"

namespace pvword::test {

// A cell of a row definition: its width and its Tc flags.
struct CellSpec {
    i16 width = 1000;
    u16 tcgrf = 0;
};

// Feeds a table builder as a walker and the part assembler would: paragraphs of cells, cell marks, row ends.
struct TableFeed {
    CFPartBuilder builder;
    CFPartRecords records;
    CWState state;
    FI_TABLE table{builder, records, state};

    TableFeed() { state.Reset(kAllParts); }

    // One paragraph of the current cell at the depth, ended by its cell mark.
    void Cell(WStringView text, u32 depth = 1);
    // A paragraph of the current cell that does not end it.
    void Paragraph(WStringView text, u32 depth = 1);
    // The row end, with the row definition; the row is finished at the next paragraph.
    void RowEnd(std::initializer_list<CellSpec> cells, i16 left = 0, bool nested = false);
    // A paragraph outside the table.
    void Outside(WStringView text);
    TableOutput Finish();

private:
    void EndParagraph();
};

}  // namespace pvword::test

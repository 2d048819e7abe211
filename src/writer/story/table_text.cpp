#include "writer/story/story_writer.h"

// The text of a part as it runs into and out of its tables: the text before a table that starts inside a
// paragraph is a paragraph of its own, and a cell's end is written as the marks of its table.
namespace pvword::fltexp {
namespace {

constexpr char16_t kSectionMark = 12;

}  // namespace

// Writes what comes before the text that ends the paragraph normally; returns where that text begins.
u32 CFStoryWriter::WriteTableStretches(Cursor& cursor, u32 first, u32 last) {
    CFTableWriter& tables = m_tools.tables;
    for (u32 from = first;;) {
        const u32 start = tables.NextTableStart();
        if (start > from && start <= last) {
            WriteCharacters(cursor, from, start - 1);
            EndParagraphBeforeTable();
            from = start;
        }
        if (start != 0 && start == from) tables.EnterTables(from);
        if (tables.CurrentCellEmpty()) {
            tables.NextCell(*this, from - 1);
            continue;
        }
        const u32 cellEnd = tables.CellEnd();
        if (tables.Depth() == 0 || cellEnd < from || cellEnd >= last) return from;
        WriteCharacters(cursor, from, cellEnd);
        tables.NextCell(*this, cellEnd);
        from = cellEnd + 1;
    }
}

// The paragraph ends a cell: its table writes the marks. A section that ends with the table ends after it.
bool CFStoryWriter::EndCell(Cursor& cursor, u32 last) {
    CFTableWriter& tables = m_tools.tables;
    if (tables.Depth() == 0 || tables.CellEnd() > last) return false;
    tables.NextCell(*this, last);
    if (tables.Depth() == 0 && TakeBreak(cursor, last)) {
        PutMark(kSectionMark);
        StartNextSection();
        FlushChpx();
    }
    return true;
}

void CFStoryWriter::PutTableMark(const TableMark& mark) {
    FE_PAP& pap = m_tools.formats.Pap();
    pap.tableDepth = mark.depth;
    pap.innerTableCell = mark.innerCell;
    pap.tableRowEnd = mark.rowEnd;
    pap.innerTableRowEnd = mark.innerRowEnd;
    m_tools.text.Put(mark.character);
    m_tools.pages.FlushPapx(pap, m_tools.formats.ParagraphStyle(), m_tools.text.Fc(), Surroundings(mark.row));
    m_tools.text.FlushIfFull();
    FlushChpx();
}

}  // namespace pvword::fltexp

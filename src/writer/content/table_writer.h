#pragma once

#include "hostblock/text_block.h"
#include "writer/content/table_model.h"

// The writer's tables: before a text block is written, its three lists of tables become one tree by text
// position; while its text is written, the story walk asks where the next table starts and has the cell and row
// marks written, each row end with the properties of its row.
namespace pvword::fltexp {

// How a table mark closes its paragraph.
struct TableMark {
    char16_t character = 7;
    u32 depth = 0;
    bool innerCell = false;
    bool rowEnd = false;
    bool innerRowEnd = false;
    const TableRowProperties* row = nullptr;  // of a row end
};

// Where the marks go: the story walk, which writes them into the text and closes their paragraphs.
class TableMarkSink {
public:
    virtual void PutTableMark(const TableMark& mark) = 0;

protected:
    ~TableMarkSink() = default;
};

class CFTableWriter {
public:
    // The tables of the block, checked and ordered; inconsistent tables are kInternal.
    void BuildTables(const CFTextBlock& block);

    u32 Depth() const { return m_depth; }
    // The first position of the next table to enter, 0 none.
    u32 NextTableStart() const { return m_nextStart; }
    // The last position of the cell being written.
    u32 CellEnd() const { return m_cellEnd; }
    // The cell being written has no text of its own: its mark goes before any text.
    bool CurrentCellEmpty() const;
    // Enters every table that starts at the position.
    void EnterTables(u32 position);
    // The current cell ends by the paragraph's last position: its mark and those of the cells and rows that end
    // with it are written.
    void NextCell(TableMarkSink& sink, u32 paragraphLast);

private:
    // --- The tree (table_tree.cpp) ---
    u32 TakeTable();
    void ReadTableList(const Vector<HostTableView>& list, u32& maxLevel);
    void Place(u32 index, u32& maxLevel);
    void AppendChild(u32 parent, u32 child, u32 after);
    void SplitAtBreaks(const CFTextBlock& block);
    bool SplitAt(u32 position);
    void MoveNestedTables(u32 from, u32 to, u32 position);
    void FillStack(u32 maxLevel);
    void PushChain(u32 from, u32 table);

    // --- Row properties (table_tap.cpp) ---
    void BuildTableBorders(FE_TABLE& table);
    void BuildRowTap(FE_TABLE& table);
    void ReadCell(FE_TABLE& table, u32 column);
    void ShareBorders(FE_TABLE& table);
    HostCellFormat FormatOf(u16 index) const;

    // --- The walk (table_walk.cpp) ---
    void WriteCellMark(TableMarkSink& sink, FE_TABLE& table);
    void UnmergeFoldingCell(FE_TABLE& table);
    bool EndRow(TableMarkSink& sink, FE_TABLE& table, u32 paragraphLast);
    bool LeaveTable(u32 paragraphLast);
    void UpdateNextStart();

    const CFTextBlock* m_block = nullptr;
    Vector<FE_TABLE> m_pool;  // entry 0 is the root
    u32 m_used = 0;
    Vector<u32> m_stack;  // by level: the current table, and the next one to enter below it
    u32 m_depth = 0;
    u32 m_current = kNoTable;
    u32 m_nextStart = 0;
    u32 m_cellEnd = 0;
};

}  // namespace pvword::fltexp

#pragma once

#include "hostblock/host_text_block.h"
#include "reader/content/table_merges.h"
#include "reader/format/state.h"
#include "reader/text/part_builder.h"
#include "reader/text/part_records.h"

// The reader's table builder: the walkers tell it the table depth of each paragraph, its cell marks and row ends,
// the part assembler the text of each paragraph in a table; it gathers rows of cells level by level and, when a
// table of the outermost level is complete, lays it out for the host (table_finish.cpp, table_merges.cpp) and adds
// its grids to the part's output.
namespace pvword {

struct FI_TABLELEVEL {
    Vector<FI_ROW> rows;
    FI_ROW templateRow;  // the row being filled, with as many cells as there are slots
    u32 curCell = 0;
    u32 slots = 0;
    u16 prevLastChar = 0;  // of the previous row of this level, 0 none
    u32 flags = 0;

    static constexpr u32 kHasContent = 0x1;
    static constexpr u32 kTableStarts = 0x2;  // with the next row
    static constexpr u32 kTableEnded = 0x4;   // at the last row

    void GrowSlots();
    void ClearTemplate();
};

// What the builder hands the text block of its part.
struct TableOutput {
    Vector<HostTableGrid> grids;
    Vector<HostCellFormat> formats;
};

class FI_TABLE : private CellTextRemover {
public:
    FI_TABLE(CFPartBuilder& builder, CFPartRecords& records, const CWState& current);

    // Conditions of the document that change how rows are read: an older version of our own writer kept a row's
    // indent in its first cell's padding and did not count borders into paddings.
    void SetWrittenByOwnWriter(bool on) { m_ownWriter = on; }
    void SetLegacyCellMarks(bool on) { m_legacyCellMarks = on; }

    // --- What the walkers report ---
    // The table depth of the paragraph about to be read; 0 outside tables.
    void SetDepth(i32 depth);
    // A paragraph of the current cell, first to last character.
    void AddParagraph(u32 firstChar, u32 lastChar);
    // A cell mark at the position; true when the caller is to end the paragraph, which closes the cell.
    bool CellEnd(u32 position, u32 cellFlags);
    // A row-end mark: the row is completed at the next depth or flush.
    void SetRowEndPending(bool nested);
    // Completes a pending row and finishes the table, which must not wait any longer.
    void FlushPendingRow();
    // A vertical merge may still go on into the next rows: the part should not be cut before them.
    bool HasOpenVerticalMerge() const;
    u32 Depth() const { return m_depth; }
    // A cell of the current row has begun: the part may not be cut here.
    bool InsideCell() const;

    // --- The part ---
    // A new text part begins: its output is emptied, and what is left of an unfinished table is dropped.
    void Clear();
    bool HasOutput() const { return !m_output.grids.empty(); }
    TableOutput TakeOutput();
    // Characters first..last were removed from the part: every stored position behind them moves down.
    void RemoveParagraphs(u32 first, u32 last);

private:
    FI_TABLELEVEL& Current() { return m_levels[m_openLevels - 1]; }
    FI_CELL& CurrentCell();
    void OpenNestedLevels(u32 firstChar);
    void CloseCell(u32 lastChar);
    void EndRow(bool nested);
    void RowFromTap();
    void FoldSurplusMarks(FI_TABLELEVEL& level, u32 cellCount);
    void SetRowValues(FI_TABLELEVEL& level, const CWTap& tap);
    void FillCell(FI_ROW& row, u32 index, const CWTap& tap, u32 cellCount);

    // --- Finishing (table_finish.cpp) ---
    void FinishTable(bool force);
    void IndentRows();
    void ShiftRow(FI_ROW& row, i32 amount);
    void BuildGrid(u32 level, u32 first, u32 last);
    void BuildNestedGrids(const FI_ROW& row);
    u16 InternCellFormat(const HostCellFormat& format);
    void ResetLevels();
    void RemoveText(u32 first, u32 last) override;
    void HorizontalMerges(FI_ROW& row);
    void FitNested(FI_ROW& row);
    void VerticalMerges(u32 level, u32 first, u32 last);
    FI_ROW* NamedRow(const NestedRowRef& ref);
    bool RemoveFromRows(FI_ROW& row, u32 first, u32 last);
    void MarkRemoved(FI_ROW& row);

    CFPartBuilder& m_builder;
    CFPartRecords& m_records;
    const CWState& m_current;

    Vector<FI_TABLELEVEL> m_levels;
    u32 m_openLevels = 1;
    u32 m_depth = 0;
    u32 m_maxDepth = 1;
    u32 m_lastCellChar = 0;
    u32 m_nestedEndChar = 0;
    bool m_ownWriter = false;
    bool m_legacyCellMarks = false;
    bool m_cellPending = false;
    bool m_rowEndPending = false;
    bool m_pendingNested = false;
    u32 m_mergeFlags = 0;
    u32 m_cellFlags = 0;
    u32 m_carryChar = 0;
    i32 m_carryIndent = 0;
    HostCellFormat m_defaultFormat;
    FI_CELL m_cellTemplate;
    TableOutput m_output;
    CWTap m_rowTap;  // of the pending row end, taken when the mark came
};

}  // namespace pvword

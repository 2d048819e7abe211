#include "common/code_page.h"
#include "hostblock/text_block.h"

// What a parsed block must agree with before anybody uses its indexes and positions, and its 8-bit text widened.
namespace pvword {

namespace {

constexpr ErrorCode kInconsistent = ErrorCode::kInternal;

// Positions run from 1 to the terminator's; a stretch may end just past it.
bool InText(u32 position, u32 terminator) { return position <= terminator; }

// 1-based, and 0 where the table allows none.
bool IsIndex(u32 index, u32 count, bool noneAllowed) { return index <= count && (noneAllowed || index != 0); }

void CheckCells(const Vector<HostTableView>& tables, u32 cellFormats, u32 terminator) {
    for (const HostTableView& table : tables)
        for (u32 i = 0; i < table.CellCount(); ++i) {
            const HostCell cell = table.Cell(i);
            Require(IsIndex(cell.format, cellFormats, true), kInconsistent);
            Require(InText(cell.first, terminator + 1) && InText(cell.last, terminator), kInconsistent);
        }
}

}  // namespace

void CFTextBlock::CheckReferences() const {
    const u32 terminator = TextLength() + 1;
    for (u32 i = 0; i < Count(BlockTable::kCharRuns); ++i) {
        const FI_CHARRUN run = CharRun(i);
        Require(IsIndex(run.format, Count(BlockTable::kCharFormats), false), kInconsistent);
        Require(run.count == 0 || (run.first != 0 && InText(run.first + run.count - 1, terminator)), kInconsistent);
    }
    for (u32 i = 0; i < Count(BlockTable::kParaRuns); ++i) {
        const FI_PARARUN run = ParaRun(i);
        Require(IsIndex(run.format, Count(BlockTable::kParaFormats), false), kInconsistent);
        Require(run.first != 0 && run.first <= run.last + 1 && InText(run.last, terminator), kInconsistent);
    }
    const u32 cellFormats = Count(BlockTable::kCellFormats);
    CheckCells(m_mainTables, cellFormats, terminator);
    CheckCells(m_nestedTables, cellFormats, terminator);
    CheckCells(m_tableList, cellFormats, terminator);
    for (u32 i = 0; i < Count(BlockTable::kSectionRuns); ++i)
        Require(InText(SectionRun(i).position, terminator), kInconsistent);
}

// Code page 1252 is mapped by the filter's own table; any other goes through the system, and a multi-byte code page
// may give fewer characters than bytes, which the paragraph runs must then agree with.
void CFTextBlock::WidenText(std::optional<u32> storedCodePage) {
    m_codePage = 0;
    if (storedCodePage) {
        const u32 stored = *storedCodePage;
        m_codePage =
            stored == kCodePageWestern || (stored != 0 && IsSupportedCodePage(stored)) ? stored : os::kAnsiCodePage;
    }
    m_text.clear();
    if (m_charCount == 0) return;
    if (m_codePage == kCodePageWestern) {
        m_text.reserve(m_charCount);
        for (const u8 byte : m_textBytes) m_text.push_back(kCodePage1252[byte]);
        return;
    }
    Require(MultiByteToWString(m_text, m_textBytes, m_codePage), kInconsistent);
    const u32 lastPosition = ParaRun(Count(BlockTable::kParaRuns) - 1).last;
    Require(m_text.size() + 1 == lastPosition, kInconsistent);
}

}  // namespace pvword

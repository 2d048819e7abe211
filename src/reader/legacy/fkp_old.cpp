/*
 * Copies a 512-byte page, checks it, and then finds runs by file position and hands out their
 * properties. OldBinTable leads from a position to the number of the page to read. Read fixes the
 * run count and the kind, on which the other methods rely for their offsets. The property spans
 * point into the page object's own bytes, so they must not outlive it.
 */
#include "reader/legacy/fkp_old.h"

#include "platform/base/byte_reader.h"
#include "reader/input/run_search.h"

namespace pvword {
namespace {

constexpr size_t kCountOffset = OldFormattedDiskPage::kSize - 1;
constexpr size_t kPheSize = 6;
// A WinWord paragraph property: cw, stc and the PHE come before the grpprl.
constexpr size_t kWinWordPapxHead = 2 + kPheSize;

size_t EntrySize(OldFkpKind kind) { return kind == OldFkpKind::kWord6Paragraph ? 1 + kPheSize : 1; }

}  // namespace

OldFormattedDiskPage OldFormattedDiskPage::Read(ByteSpan documentStream, u32 page, OldFkpKind kind) {
    OldFormattedDiskPage fkp;
    CopyBytes(fkp.m_bytes, ByteReader(documentStream, ErrorCode::kRead).Seek(u64{page} * kSize).Take(kSize));
    fkp.m_number = page;
    fkp.m_kind = kind;
    fkp.m_runCount = fkp.m_bytes[kCountOffset];
    Require(fkp.m_runCount != 0, ErrorCode::kDamaged);
    // The positions and entries must end before the count byte at 511: 46 runs of kWord6Paragraph
    // take 188 + 322 = 510 bytes and fit, 47 would take 521.
    Require(4 * (size_t{fkp.m_runCount} + 1) + EntrySize(kind) * fkp.m_runCount <= kCountOffset, ErrorCode::kDamaged);
    return fkp;
}

u32 OldFormattedDiskPage::FcAt(u32 index) const { return ByteReader(m_bytes).At(u64{4} * index).U32(); }

// These pages are searched run by run, whether or not their positions ascend.
std::optional<u32> OldFormattedDiskPage::FindRun(u32 fc) const {
    return pvword::FindRun(fc, m_runCount, RunOrder::kUnchecked, [this](u32 index) { return FcAt(index); });
}

size_t OldFormattedDiskPage::PropertyOffset(u32 run) const {
    // The stored byte counts 2-byte words, 0 meaning no property. With 3 runs the entries start at
    // byte 16, so run 1's is at 17, or at 23 for kWord6Paragraph; a value of 0xF0 leads to byte
    // 480.
    return 2 * size_t{m_bytes[4 * (size_t{m_runCount} + 1) + EntrySize(m_kind) * run]};
}

ByteSpan OldFormattedDiskPage::CharacterProperty(u32 run) const {
    const size_t offset = PropertyOffset(run);
    if (offset == 0) return {};
    ByteReader page(ByteSpan(m_bytes).first(kCountOffset));
    const u8 cb = page.Seek(offset).U8();
    return page.Has(cb) ? page.Take(cb) : ByteSpan{};
}

std::optional<OldPapx> OldFormattedDiskPage::ParagraphProperty(u32 run) const {
    const size_t offset = PropertyOffset(run);
    if (offset == 0) return std::nullopt;
    ByteReader page(ByteSpan(m_bytes).first(kCountOffset));
    const size_t length = 2 * size_t{page.Seek(offset).U8()};
    if (m_kind == OldFkpKind::kWord6Paragraph) {
        // The length includes the istd: a cw of 5 gives 10 bytes, of which 8 are grpprl.
        if (length < 2 || !page.Has(length)) return std::nullopt;
        const u16 istd = page.U16();
        return OldPapx{istd, page.Take(length - 2)};
    }
    // The cw words after the length byte hold the style code, the PHE and the grpprl.
    if (length < kWinWordPapxHead || !page.Has(length)) return std::nullopt;
    const u8 stc = page.U8();
    page.Skip(kPheSize);
    // A cw of 4 leaves one byte behind the PHE, which does not count as a grpprl; a cw of 5 leaves
    // 10 - 1 - 6 = 3.
    return OldPapx{stc, length == kWinWordPapxHead ? ByteSpan{} : page.Take(length - 1 - kPheSize)};
}

OldBinTable OldBinTable::Read(ByteSpan stream, FcLcb plc) {
    // A table of n entries takes 4(n + 1) + 2n bytes, so 22 bytes hold 3. The test for 4 keeps the
    // unsigned subtraction from wrapping.
    const u32 count = plc.lcb < 4 ? 0 : (plc.lcb - 4) / 6;
    Require(count != 0, ErrorCode::kDamaged);
    ByteReader reader = ByteReader(stream, ErrorCode::kRead).Seek(plc.fc).Sub(plc.lcb);
    OldBinTable table;
    for (const le32 fc : reader.ReadArray<le32>(u64{count} + 1)) table.m_fcs.push_back(fc);
    for (const le16 page : reader.ReadArray<le16>(count)) table.m_pages.push_back(page);
    return table;
}

u32 OldBinTable::PageFor(u32 fc) const { return m_pages[BinTableEntry(m_fcs, fc)]; }

}  // namespace pvword

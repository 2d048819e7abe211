#pragma once

#include <array>
#include <optional>

#include "platform/base/containers.h"
#include "reader/input/header_values.h"

// The formatted disk pages and bin tables of Word 6/95 and WinWord 1.x/2.0.
namespace pvword {

// How a page stores its runs' properties.
enum class OldFkpKind : u8 {
    kCharacter,         // an offset byte per run; u8 cb and a grpprl or character block
    kWord6Paragraph,    // an offset byte and a 6-byte PHE per run; u8 cw, u16 istd, grpprl
    kWinWordParagraph,  // an offset byte per run; u8 cw, u8 stc, 6-byte PHE, grpprl
};

// What a paragraph run's property holds.
struct OldPapx {
    u16 style = 0;  // istd, or stc for WinWord 1.x/2.0
    ByteSpan grpprl;
};

// One 512-byte page: crun + 1 file positions, then the runs' offset bytes, and crun in the last byte.
class OldFormattedDiskPage {
public:
    static constexpr size_t kSize = 512;

    // Reads the page with this number; a page without runs, or whose runs do not fit it, is kDamaged.
    static OldFormattedDiskPage Read(ByteSpan documentStream, u32 page, OldFkpKind kind);

    u32 Number() const { return m_number; }
    u32 RunCount() const { return m_runCount; }
    u32 FirstFc() const { return FcAt(0); }
    u32 LimitFc() const { return FcAt(m_runCount); }
    u32 RunLimit(u32 run) const { return FcAt(run + 1); }
    std::optional<u32> FindRun(u32 fc) const;

    // A character run's grpprl or block; empty when it has none. A length that leads out of the page counts as none.
    ByteSpan CharacterProperty(u32 run) const;
    // A paragraph run's style and grpprl; none when it has no property.
    std::optional<OldPapx> ParagraphProperty(u32 run) const;

private:
    u32 FcAt(u32 index) const;
    size_t PropertyOffset(u32 run) const;

    std::array<u8, kSize> m_bytes{};
    u32 m_number = 0;
    u32 m_runCount = 0;
    OldFkpKind m_kind = OldFkpKind::kCharacter;
};

// The bin table of a fast-saved file: n + 1 file positions and n 16-bit page numbers.
class OldBinTable {
public:
    static OldBinTable Read(ByteSpan stream, FcLcb plc);

    // The page whose range holds the position; the last one beyond the end. Before the first: kDamaged.
    u32 PageFor(u32 fc) const;

private:
    Vector<u32> m_fcs;
    Vector<u16> m_pages;
};

}  // namespace pvword

#pragma once

#include <optional>

#include "platform/base/arithmetic.h"
#include "writer/file/fib_image.h"
#include "writer/format/property_lists.h"

// [MS-DOC] 2.9.174 PapxFkp and 2.9.33 ChpxFkp: the 512-byte pages that map stretches of text to property lists,
// and 2.8.25 PlcBtePapx, 2.8.24 PlcBteChpx, their bin tables.
namespace pvword::fltexp {

// One kind of page being filled: the stretches of the current page, its lists and the pages finished so far.
class FkpPages {
public:
    enum class Kind { kPapx, kChpx };
    static constexpr size_t kPageSize = 512;

    FkpPages(Kind kind, u32 firstFc) : m_kind(kind), m_firstFcs{firstFc} {}

    size_t Entries() const { return m_offsets.size(); }
    // Whether a stretch with a list of this length fits; a list that the page already holds costs nothing.
    bool Fits(size_t listLength, bool shared) const;
    // The page is done; the next one begins at firstFcOfNext.
    void FinishPage(u32 firstFcOfNext);
    // Enters the stretch from..to with its list, or with the offset byte of a list that the page holds.
    void Enter(u32 from, u32 to, ByteSpan list, std::optional<u8> sharedOffset);
    // Lets the page's last stretch reach to fc.
    void ExtendLast(u32 fc) { m_fcs.back() = fc; }
    u8 OffsetByteOf(size_t entry) const { return m_offsets[entry]; }
    // The list that an offset byte of the current page points at.
    ByteSpan ListAt(u8 offsetByte) const;

    const Vector<Bytes>& Pages() const { return m_pages; }
    const Vector<u32>& FirstFcs() const { return m_firstFcs; }

private:
    // A stretch takes its end FC and its BxPap (an offset byte and 12 reserved bytes) or its offset byte.
    static constexpr u32 kBxPapSize = 13;
    u32 EntryCost() const { return sizeof(u32) + (m_kind == Kind::kPapx ? kBxPapSize : 1); }
    size_t PlacedLength(size_t listLength) const { return m_kind == Kind::kPapx ? listLength : RoundUp(listLength, 2); }

    Kind m_kind;
    Bytes m_page = Bytes(kPageSize);
    Vector<u32> m_fcs;
    Vector<u8> m_offsets;
    u32 m_free = 0;
    u32 m_top = 0;
    Vector<Bytes> m_pages;
    Vector<u32> m_firstFcs;
};

class CFFormattedPages {
public:
    static constexpr u32 kTextStart = 1024;

    CFFormattedPages(CFPropertyLists& lists, const DefaultTabs& defaultTabs, FibImage& fib);

    u32 PendingParagraphFc() const { return m_paragraphFc; }
    u32 PendingRunFc() const { return m_runFc; }

    // Closes the paragraph from the pending paragraph FC to fc. The state's one-paragraph fields are cleared.
    void FlushPapx(FE_PAP& pap, const FE_FORMAT& style, u32 fc, const ParagraphSurroundings& around);
    // Closes the run from the pending run FC to fc; nothing when no character was written since. With ownRun it
    // stays a run of its own even when the run before has the same properties.
    void FlushChpx(FE_CHP& chp, const FE_FORMAT& style, u32 fc, bool ownRun = false);
    // Forgets the last encoded states, so that the next paragraph and run are encoded anew.
    void ForgetEncoded();

    // Pads "WordDocument" to a page, writes the pages there and the two bin tables into "1Table".
    void WriteBinTables(WordStreams& streams);

    const FkpPages& ParagraphPages() const { return m_papxPages; }
    const FkpPages& RunPages() const { return m_chpxPages; }

private:
    bool PrepareTabs(FE_PAP& pap, const ParagraphSurroundings& around) const;
    static void InsertRightStop(TabSettings& tabs, i32 width);
    void WritePages(WordStreams& streams, FkpPages& pages, FibSlot slot, u32 firstPn);

    CFPropertyLists& m_lists;
    const DefaultTabs& m_defaultTabs;
    FibImage& m_fib;
    FkpPages m_papxPages{FkpPages::Kind::kPapx, kTextStart};
    FkpPages m_chpxPages{FkpPages::Kind::kChpx, kTextStart};
    Vector<FE_PAP> m_papStates;  // the states entered into the current page, in order
    Vector<FE_CHP> m_chpStates;
    std::optional<FE_PAP> m_lastPap;  // the states whose lists the work buffers hold
    std::optional<FE_CHP> m_lastChp;
    u32 m_paragraphFc = kTextStart;
    u32 m_runFc = kTextStart;
};

}  // namespace pvword::fltexp

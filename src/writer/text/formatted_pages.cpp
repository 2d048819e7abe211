/*
 * Turns the formatting state at each paragraph and run end into entries of 512-byte pages, and at
 * last writes those pages and their bin tables behind the text. A flush encodes the state's list
 * unless the current page or the work buffer already holds it, finishes a page that has no room
 * left, and enters the stretch. The state vectors run parallel to the current page's entries, so
 * an index found in one is an entry number in the other, and both are emptied together.
 * WriteBinTables needs the whole text in the stream, ending at fcMac.
 */
#include "writer/text/formatted_pages.h"

namespace pvword::fltexp {

namespace {

// A new page's room after its first stretch's FCs and offset: a PapxFkp's BxPap takes 13 bytes, a ChpxFkp's 1.
constexpr u32 kPapxRoom = 489;
// Lists end at byte 510 and the first run takes two FCs and one offset byte: 510 - 8 - 1 = 501;
// for a paragraph it is 510 - 8 - 13 = 489.
constexpr u32 kChpxRoom = 501;
constexpr u32 kTopOffset = 510;  // lists go downwards from here; byte 511 holds the count

// The length of a PapxInFkp from its size bytes: 2 x cb, or 2 x (cb' + 1) when cb is 0.
size_t PapxLength(ByteSpan at) { return at[0] != 0 ? 2u * at[0] : 2u * (at[1] + 1u); }

template <class State>
std::optional<size_t> IndexOf(const Vector<State>& states, const State& state) {
    const auto found = std::ranges::find(states, state);
    if (found == states.end()) return std::nullopt;
    return static_cast<size_t>(found - states.begin());
}

std::optional<u8> SharedOffset(const FkpPages& pages, std::optional<size_t> entry) {
    if (!entry) return std::nullopt;
    return pages.OffsetByteOf(*entry);
}

}  // namespace

// Meaningful only once Enter has opened the page and set m_free, so callers also test Entries(). A
// run with a 7-byte list costs 5 + 8 = 13 bytes, or 5 when the list is shared.
bool FkpPages::Fits(size_t listLength, bool shared) const {
    const size_t cost = EntryCost() + (shared ? 0 : PlacedLength(listLength));
    return cost <= m_free;
}

void FkpPages::FinishPage(u32 firstFcOfNext) {
    ByteWriter out(MutableByteSpan(m_page).first(kPageSize - 1));
    for (const u32 fc : m_fcs) out.U32(fc);
    for (const u8 offset : m_offsets) {
        out.U8(offset);
        if (m_kind == Kind::kPapx) out.Zeros(kBxPapSize - 1);
    }
    m_page[kPageSize - 1] = static_cast<u8>(m_offsets.size());
    m_pages.push_back(std::move(m_page));
    // The constructor put in the first FC, so n finished pages leave n + 1 FCs, as a bin table
    // needs.
    m_firstFcs.push_back(firstFcOfNext);
    m_page = Bytes(kPageSize);
    m_fcs.clear();
    m_offsets.clear();
}

void FkpPages::Enter(u32 from, u32 to, ByteSpan list, std::optional<u8> sharedOffset) {
    if (m_offsets.empty()) {
        m_fcs = {from};
        m_free = m_kind == Kind::kPapx ? kPapxRoom : kChpxRoom;
        m_top = kTopOffset;
    } else {
        m_free -= EntryCost();
    }
    m_fcs.push_back(to);
    u8 offset = 0;
    if (sharedOffset) {
        offset = *sharedOffset;
    } else if (!list.empty()) {
        const size_t placed = PlacedLength(list.size());
        // Callers skip the result of Fits for an empty page, so this is what stops a list too long
        // for any page.
        Require(placed <= m_free, ErrorCode::kInternal);
        m_free -= static_cast<u32>(placed);
        m_top -= static_cast<u32>(placed);
        CopyBytes(MutableByteSpan(m_page).subspan(m_top), list);
        // The offset counts 2-byte words, so m_top must stay even. A first list of 7 bytes takes
        // 8, lands at 502 and gets offset 251; an empty list keeps 0.
        offset = static_cast<u8>(m_top / 2);
    }
    m_offsets.push_back(offset);
}

ByteSpan FkpPages::ListAt(u8 offsetByte) const {
    const ByteSpan at = ByteSpan(m_page).subspan(size_t{2} * offsetByte);
    return at.first(m_kind == Kind::kPapx ? PapxLength(at) : at[0] + 1u);
}

CFFormattedPages::CFFormattedPages(CFPropertyLists& lists, const DefaultTabs& defaultTabs, FibImage& fib)
    : m_lists(lists), m_defaultTabs(defaultTabs), m_fib(fib) {}

// The states of the current page stay, so an equal one there is still found and shares its list.
void CFFormattedPages::ForgetEncoded() {
    m_lastPap.reset();
    m_lastChp.reset();
}

void CFFormattedPages::FlushPapx(FE_PAP& pap, const FE_FORMAT& style, u32 fc, const ParagraphSurroundings& around) {
    bool tabsAreDefault = false;
    if (!pap.onlyStyle) {
        // This may rewrite the tabs in pap, so it must run before the state is compared, encoded
        // or stored.
        tabsAreDefault = PrepareTabs(pap, around);
        m_lists.CheckBorderJoin(pap, style);
    }
    // A row end's list holds its row's properties, which its state does not show: it is never shared.
    std::optional<size_t> found;
    if (!pap.IsRowEnd()) found = IndexOf(m_papStates, pap);
    if (!found && (pap.IsRowEnd() || m_lastPap != pap)) {
        m_lists.BuildPapx(pap, style, tabsAreDefault, around.row);
        m_lastPap = pap;
    }
    if (!m_papxPages.Fits(m_lists.Papx().size(), found.has_value()) && m_papxPages.Entries() != 0) {
        // A shared list was not rebuilt, so the work buffer may hold another one. It is loaded
        // back before FinishPage gives the page away, because the new page needs its own copy.
        if (found) {
            m_lastPap = m_papStates[*found];
            m_lists.LoadPapx(m_papxPages.ListAt(m_papxPages.OffsetByteOf(*found)));
        }
        m_papxPages.FinishPage(m_paragraphFc);
        m_papStates.clear();
        found.reset();
    }
    m_papxPages.Enter(m_paragraphFc, fc, m_lists.Papx(), SharedOffset(m_papxPages, found));
    m_papStates.push_back(pap);
    m_paragraphFc = fc;
    pap.hugePapxOffset = 0;
    pap.tableRowEnd = pap.innerTableCell = pap.innerTableRowEnd = false;
    pap.betweenBorderWanted = pap.nilBetweenBorderWanted = pap.onlyStyle = false;
}

void CFFormattedPages::FlushChpx(FE_CHP& chp, const FE_FORMAT& style, u32 fc, bool ownRun) {
    // An fc below the pending one also moves the start of the next run back.
    if (fc <= m_runFc) {
        m_runFc = fc;
        return;
    }
    std::optional<size_t> found = IndexOf(m_chpStates, chp);
    // IndexOf gives the first match, so only a state whose first entry is the last one extends it.
    // After A, B, A another A finds entry 0 and gets a new entry that shares the list.
    if (found && *found + 1 == m_chpStates.size() && !ownRun) {
        m_chpxPages.ExtendLast(fc);
        m_runFc = fc;
        return;
    }
    if (!found && m_lastChp != chp) {
        m_lists.BuildChpx(chp, style, 0);
        m_lastChp = chp;
    }
    if (!m_chpxPages.Fits(m_lists.Chpx().size(), found.has_value()) && m_chpxPages.Entries() != 0) {
        if (found) {
            m_lastChp = m_chpStates[*found];
            m_lists.LoadChpx(m_chpxPages.ListAt(m_chpxPages.OffsetByteOf(*found)));
        }
        m_chpxPages.FinishPage(m_runFc);
        m_chpStates.clear();
        found.reset();
    }
    m_chpxPages.Enter(m_runFc, fc, m_lists.Chpx(), SharedOffset(m_chpxPages, found));
    m_chpStates.push_back(chp);
    m_runFc = fc;
}

bool CFFormattedPages::PrepareTabs(FE_PAP& pap, const ParagraphSurroundings& around) const {
    TabSettings& tabs = pap.format.tabs;
    if (pap.IsRowEnd() || tabs == m_defaultTabs.Stops()) return true;
    bool rightMarginStop = false;
    bool cut = false;
    for (TabSetting& stop : tabs) {
        if (!cut && stop.kind == u8(TabKind::kRightMargin)) rightMarginStop = true;
        // The first right-margin stop or unused stop ends the list: it and all after it are
        // cleared. A right-margin stop behind an unused one therefore does not count.
        cut = cut || rightMarginStop || stop.IsUnused();
        if (cut) stop = TabSetting{};
    }
    // The line ends at the right indent, inside the width that the paragraph stands in (or beyond it, when negative).
    const i64 lineEnd = i64{around.availableWidth} - pap.format.rightIndent;
    // With a width of 9000 and a right indent of 500 the stop goes to 8500, with an indent of -200
    // to 9200. In style sheet mode the right-margin stop is just dropped.
    if (rightMarginStop && !m_lists.StyleSheetMode() && around.availableWidth >= 1 && lineEnd >= 1) {
        InsertRightStop(tabs, Saturate<i32>(lineEnd));
    }
    return false;
}

// A right stop at the text's right edge, after the stops that lie before it.
void CFFormattedPages::InsertRightStop(TabSettings& tabs, i32 width) {
    size_t k = 0;
    u32 previous = 0;
    while (k < kHostTabStops && !tabs[k].IsUnused() && tabs[k].position >= previous &&
           tabs[k].position < static_cast<u32>(width)) {
        previous = tabs[k++].position;
    }
    if (k == kHostTabStops) return;
    const TabSetting right{u8(TabKind::kRight), static_cast<u16>(std::min<i32>(width, kNoTabPosition - 1))};
    // A stop exactly at width is replaced; otherwise the later ones move up and the last slot
    // drops out. Stops 720 and 9000 with width 8500 become 720, 8500, 9000.
    if (tabs[k].position != static_cast<u32>(width) && k < kHostTabStops - 1) {
        std::shift_right(tabs.begin() + static_cast<std::ptrdiff_t>(k), tabs.end(), 1);
    }
    tabs[k] = right;
}

void CFFormattedPages::WriteBinTables(WordStreams& streams) {
    const u32 fcMac = m_fib.Fields().base.fcMac;
    Require(streams.document.End() == fcMac, ErrorCode::kInternal);
    // The pages start at the page after the text, even when the text ends on a page boundary.
    const u32 firstPn = fcMac / FkpPages::kPageSize + 1;
    // An fcMac of 2048 gives page 5 and 512 zeros, 2050 gives page 5 and 510 zeros.
    streams.document.Zeros(firstPn * FkpPages::kPageSize - fcMac);
    if (m_chpxPages.Entries() != 0) m_chpxPages.FinishPage(fcMac);
    if (m_papxPages.Entries() != 0) m_papxPages.FinishPage(fcMac);
    Require(!m_chpxPages.Pages().empty() && !m_papxPages.Pages().empty(), ErrorCode::kInternal);
    const auto chpxPages = static_cast<u32>(m_chpxPages.Pages().size());
    m_fib.Fields().rgLw97.cpnBteChp = chpxPages;
    WritePages(streams, m_chpxPages, FibSlot::kPlcfBteChpx, firstPn);
    m_fib.Fields().rgLw97.cpnBtePap = static_cast<u32>(m_papxPages.Pages().size());
    WritePages(streams, m_papxPages, FibSlot::kPlcfBtePapx, firstPn + chpxPages);
    m_chpStates.clear();
    m_papStates.clear();
}

void CFFormattedPages::WritePages(WordStreams& streams, FkpPages& pages, FibSlot slot, u32 firstPn) {
    for (const Bytes& page : pages.Pages()) streams.document.Append(page);
    const auto count = static_cast<u32>(pages.Pages().size());
    // The slot is set before the table grows, while End() is still its start. Three pages take
    // four FCs and three page numbers: 28 bytes.
    m_fib.SetSlot(slot, streams.table.End(), 8 * count + 4);
    ByteWriter out = streams.table.Appender();
    for (const u32 fc : pages.FirstFcs()) out.U32(fc);
    for (u32 i = 0; i < count; ++i) out.U32(firstPn + i);
}

}  // namespace pvword::fltexp

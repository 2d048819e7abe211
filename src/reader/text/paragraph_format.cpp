/*
 * Converts Word's paragraph properties into the paragraph format of the host. BuildParagraphFormat
 * clears the old format except for its numbering, then sets flags, indents and spacing, borders
 * and finally tabs. The order matters, as spacing adds to the flags and the tab stops depend on
 * the finished indents. TabBuilder collects the paragraph's own stops, adds one at the indent and
 * fills up with default stops, except in a style sheet, where only the own stops count.
 */
#include "reader/text/paragraph_format.h"

#include <algorithm>

#include "platform/base/arithmetic.h"

namespace pvword {
namespace {

using Format = FI_PARAFORMAT;

constexpr TabStop kUnusedStop{TabStop::kLeft, TabStop::kUnusedPosition};
// Within this many twips of the text width a right stop is taken for a stop at the right margin.
constexpr i32 kMarginTolerance = 4;

// A page-number field in a frame is aligned by the frame's horizontal position. A position that is
// none of the special values falls back to the paragraph's own justification, of which only the
// low two bits count.
u16 Alignment(const CWPap& pap, bool fromFrame) {
    if (fromFrame) {
        switch (pap.dxaAbs) {
            case CWPap::kFrameCentre: return Format::kCentred;
            case CWPap::kFrameRight:
            case CWPap::kFrameOutside: return Format::kRight;
            case CWPap::kFrameInside: return Format::kLeft;
            default: break;
        }
    }
    constexpr u16 kByJc[] = {Format::kLeft, Format::kCentred, Format::kRight, Format::kJustified};
    return kByJc[pap.jc & 3];
}

u16 Flags(const CWPap& pap, bool fromFrame) {
    u16 flags = static_cast<u16>(Format::kAlignment.Holding(Alignment(pap, fromFrame)));
    if (pap.fKeep) flags |= Format::kKeepLines;
    if (pap.fKeepFollow) flags |= Format::kKeepWithNext;
    if (pap.fPageBreakBefore) flags |= Format::kPageBreakBefore;
    if (pap.fWidowControl) flags |= Format::kWidowControl;
    return flags;
}

void SetIndentsAndSpacing(Format& format, const CWPap& pap, bool honourAutoSpacing) {
    const i32 left = std::max(pap.dxaLeft, 0);
    format.leftIndent = Saturate<u16>(left);
    format.rightIndent = Saturate<u16>(std::max(pap.dxaRight, 0));
    // The first line may not start left of the margin: a left indent of 360 with a first line of
    // -720 is held at -360.
    format.firstLineIndent = Saturate<i16>(std::max(pap.dxaLeft1, -left));
    format.spaceBefore = pap.fDyaBeforeAuto && honourAutoSpacing ? 0 : Saturate<u16>(pap.dyaBefore);
    format.spaceAfter = pap.fDyaAfterAuto && honourAutoSpacing ? 0 : Saturate<u16>(pap.dyaAfter);
    // The sign carries the rule: a negative value is an exact height, so -240 becomes 240 twips
    // with the exact flag, while zero means single spacing, written as 100 percent.
    if (pap.dyaLine < 0) {
        format.lineSpacing = static_cast<u16>(-i32{pap.dyaLine}) | Format::kLineSpacingTwips;
        format.flags |= Format::kExactSpacing;
    } else if (pap.dyaLine == 0) {
        format.lineSpacing = 100;
    } else if (pap.fMultLinespace == 0) {
        format.lineSpacing = static_cast<u16>(pap.dyaLine) | Format::kLineSpacingTwips;
    } else {
        // Multiple spacing counts 240 to the line, and the host wants percent. Adding 12 rounds to
        // nearest: 360 gives 3612 / 24 = 150.
        format.lineSpacing = static_cast<u16>((10 * pap.dyaLine + 12) / 24);
    }
}

bool CountsAsBorder(const Brc80& brc) { return brc.brcType != 0 && !brc.IsNil(); }

// The host has one width, distance and line style for the whole paragraph. The first side with a
// border, in the order top, left, bottom, right, supplies them; the later ones only add their side
// bit.
void SetBorders(Format& format, const CWPap& pap) {
    const std::pair<const Brc80&, u16> sides[] = {{pap.brcTop, Format::kBorderTop},
                                                  {pap.brcLeft, Format::kBorderLeft},
                                                  {pap.brcBottom, Format::kBorderBottom},
                                                  {pap.brcRight, Format::kBorderRight}};
    u16 border = 0;
    for (const auto& [brc, side] : sides) {
        if (!CountsAsBorder(brc)) continue;
        if (border == 0) {
            format.borderDistance = static_cast<u16>(kBrcSpace.Of(brc.flags) * 20);
            // Line widths come in eighths of a point, and a point is 20 twips: a width of 6 gives
            // 124 / 8 = 15 twips, and type 2 doubles the factor to give 30.
            const u32 perEighth = brc.brcType == 2 ? 40 : 20;
            format.borderWidth = static_cast<u16>((brc.dptLineWidth * perEighth + 4) / 8);
            border |= brc.brcType == 3 || brc.brcType == 10 ? Format::kBorderDouble : Format::kBorderSingle;
        }
        border |= side;
    }
    if (border != 0 && pap.brcBetween.brcType == 0) border |= Format::kBorderNoneBetween;
    format.border = border;
}

// The stops of the paragraph as the host knows them; the bar and list stops of Word have no host kind.
class TabBuilder {
public:
    // Copies the indents out of the format, so they must be set before the builder is made.
    TabBuilder(const CWPap& pap, const ParagraphContext& context, const Format& format)
        : m_pap(pap), m_context(context), m_left(format.leftIndent), m_right(format.rightIndent) {}

    void TakeOwnStops() {
        // The stored count is clamped so that a bad one cannot read past the tab arrays, and the
        // mask keeps the kind within the eight entries of kKinds.
        for (i32 i = 0; i < std::clamp<i32>(m_pap.tabs.itbdMac, 0, kMaxTabStops) && m_count < kHostTabStops; ++i) {
            TakeStop(m_pap.tabs.rgdxaTab[i], m_pap.tabs.rgtbd[i] & 7);
        }
    }

    void Complete(Format& format) {
        if (!m_context.readingStyleSheet) {
            AddStopAtIndent();
            AddDefaults(format);
        }
        for (size_t i = m_count; i < kHostTabStops; ++i) m_stops[i] = kUnusedStop;
        format.tabs = m_stops;
    }

private:
    void TakeStop(i32 position, u8 jc) {
        // In a numbered paragraph a stop left of the indent is dropped; one exactly at the indent
        // stays.
        if (position <= 0 || (m_context.numbered && position <= i32{m_left} - 1)) return;
        constexpr u8 kKinds[] = {
            TabStop::kLeft, TabStop::kCentred, TabStop::kRight, TabStop::kDecimal, 0, 0, TabStop::kLeft, 0};
        u8 kind = kKinds[jc];
        if (kind == 0) return;
        if (kind == TabStop::kRight && IsAtMargin(position)) {
            kind = TabStop::kRightMargin;
            m_marginStop = true;
        }
        // Only the first stop that reaches the clamp width is pulled in: with a width of 9360, a
        // stop at 10000 moves to 9359, and stops after it keep their positions.
        if (m_context.clampWidth && !m_clamped) {
            const i32 width = i32(*m_context.clampWidth) - (m_context.clampIgnoresRightIndent ? 0 : i32{m_right});
            if (position >= width) {
                position = width - 1;
                m_clamped = true;
            }
        }
        m_stops[m_count++] = {kind, Saturate<u16>(position)};
    }

    // With a margin width of 9360 and no right indent, a right stop from 9356 to 9364 counts as
    // being at the margin. One such stop is enough for a paragraph, so later ones stay ordinary
    // right stops.
    bool IsAtMargin(i32 position) const {
        if (m_marginStop || m_context.inTable || m_context.readingStyleSheet || !m_context.marginWidth) return false;
        const i32 width = i32(*m_context.marginWidth) - i32{m_right};
        return std::abs(position - width) <= kMarginTolerance;
    }

    // Gives hanging text a stop to align to. It goes in before the first stop at or beyond the
    // indent, so ascending stops stay in order: 360 and 1440 with an indent of 720 become 360,
    // 720, 1440. A full list or a stop already there is left alone.
    void AddStopAtIndent() {
        if (m_left < 1 || m_context.numberOwnsIndent || !m_context.tabAtIndent) return;
        if (m_count == 1 && m_stops[0].kind == TabStop::kDecimal && m_context.inTable) return;
        const auto end = m_stops.begin() + m_count;
        const auto at = std::find_if(m_stops.begin(), end, [&](const TabStop& s) { return s.position >= m_left; });
        if ((at != end && at->position == m_left) || m_count == kHostTabStops) return;
        std::copy_backward(at, end, end + 1);
        *at = {TabStop::kLeft, m_left};
        ++m_count;
    }

    // Needs context.defaults to be set, which is why a style sheet read does not come here.
    void AddDefaults(Format& format) {
        const DefaultTabs& defaults = *m_context.defaults;
        const u32 interval = defaults.interval;
        if (m_count == 0) {
            const i32 first = format.firstLineIndent, lineStart = i32{m_left} + first;
            const bool hanging = first <= -29 && lineStart >= 0 && !m_context.numbered && interval != 0;
            if (!hanging) {
                m_stops = defaults.stops;
                m_count = kHostTabStops;
                return;
            }
            // A default stop within 28 twips of the line start is too near to be used: a line
            // starting at 691 gets its first stop at 720, but one starting at 692 gets it at 1440.
            const u32 start = (static_cast<u32>(lineStart + 28) / interval + 1) * interval;
            // Counting from the first interval would only rebuild the ready-made list, so that is
            // copied.
            if (start == interval) {
                m_stops = defaults.stops;
                m_count = kHostTabStops;
                return;
            }
            FillEvery(start, interval);
            return;
        }
        if (m_context.inTable && m_stops[0].kind == TabStop::kDecimal) return;
        if (m_marginStop) {
            // The margin stop is marked by its kind and stored with position 0. The stop at the
            // indent may have shifted it, hence the search; no default stops follow.
            for (size_t i = 0; i < m_count; ++i) {
                if (m_stops[i].kind == TabStop::kRightMargin) m_stops[i].position = 0;
            }
            return;
        }
        // Default stops go on after the last own stop under the same 28-twip rule: with an
        // interval of 720, a last stop at 1000 continues at 1440, one at 1420 at 2160.
        if (interval != 0)
            FillEvery((u32{m_stops[m_count - 1].position} + 28) / interval * interval + interval, interval);
    }

    // Stops short of the position that marks an unused entry, so a real stop cannot be mistaken
    // for one.
    void FillEvery(u32 position, u32 interval) {
        for (; position < TabStop::kUnusedPosition && m_count < kHostTabStops; position += interval) {
            m_stops[m_count++] = {TabStop::kLeft, static_cast<u16>(position)};
        }
    }

    const CWPap& m_pap;
    const ParagraphContext& m_context;
    u16 m_left, m_right;
    HostTabs m_stops{};
    size_t m_count = 0;
    bool m_marginStop = false;
    bool m_clamped = false;
};

}  // namespace

// An interval of 0 gives a list of unused stops, since the loop does not start at position 0.
DefaultTabs DefaultTabs::Every(u32 interval) {
    DefaultTabs tabs;
    tabs.interval = interval;
    tabs.stops.fill(kUnusedStop);
    u32 position = interval;
    for (size_t i = 0; i < kHostTabStops && position != 0 && position < TabStop::kUnusedPosition; ++i) {
        tabs.stops[i] = {TabStop::kLeft, static_cast<u16>(position)};
        position += interval;
    }
    return tabs;
}

void BuildParagraphFormat(FI_PARAFORMAT& format, const CWPap& pap, const ParagraphContext& context) {
    // Numbering is set by other code and not derived from the properties, so it has to be carried
    // across the reset.
    const NumberingRecord numbering = format.numbering;
    format = {};
    format.numbering = numbering;
    format.flags = Flags(pap, context.pageFieldInFrame);
    SetIndentsAndSpacing(format, pap, context.honourAutoSpacing);
    SetBorders(format, pap);
    TabBuilder tabs(pap, context, format);
    tabs.TakeOwnStops();
    tabs.Complete(format);
}

}  // namespace pvword

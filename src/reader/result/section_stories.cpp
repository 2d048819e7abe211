/*
 * Turns the section entries into host section records, walking them from first to last while
 * remembering which section last defined each kind of story. A section takes its own stories
 * first; for a missing one it may inherit the earlier definition, refer to the defining section by
 * number, or receive an empty story. Even-page stories are inherited and paired only with facing
 * pages, first-page stories only where the section has a different first page. The entries are
 * changed on the way: first-page stories move to later sections and part lists are merged in
 * place.
 */
#include <optional>

#include "reader/result/header_merge.h"
#include "reader/result/result_block.h"

namespace pvword {
namespace {

using Kind = HeaderKind;

// The slot of the host record that each kind of story goes into.
constexpr StorySlot kSlotOfKind[kHeaderKindCount] = {kEvenHeader, kOddHeader,   kEvenFooter,
                                                     kOddFooter,  kFirstHeader, kFirstFooter};

// Indexed by the value of the kind, so the table must keep the order of the HeaderKind
// enumerators.
StorySlot SlotOf(Kind kind) { return kSlotOfKind[static_cast<size_t>(kind)]; }
u32 InheritedBit(Kind kind) { return HostSectionRecord::kInheritedStories.Holding(1u << SlotOf(kind)); }

// What the sections before the one being finished have defined.
struct Definitions {
    // Zero-based section index; empty until some section has the story or is supplied with one.
    std::array<std::optional<u32>, kHeaderKindCount> definer{};
    std::array<bool, kHeaderKindCount> placeholder{};  // the definer's story is a supplied empty one
    std::array<u32, kHeaderKindCount> nextExpected{};  // of the first-page stories: who inherits without a reference
};

// m_defined carries over from section to section, while m_available is set anew for each one. The
// entries are held by reference and must outlive the finisher.
class SectionFinisher {
public:
    SectionFinisher(Vector<SectionEntry>& sections, bool facingPages) : m_sections(sections), m_facing(facingPages) {}

    Vector<HostSection> Finish() {
        Vector<HostSection> records;
        // Ascending order matters: each call reads the definitions left by earlier sections and
        // may put a first-page story into a later entry that has not been finished yet.
        for (u32 s = 0; s < m_sections.size(); ++s) records.push_back(FinishOne(s));
        return records;
    }

private:
    // A first-page story of a section without a different first page goes to the next section that has one.
    void HandOnFirstPage(u32 s, Kind kind) {
        // If section 1 has the story but no different first page, section 2 has neither and
        // section 3 has a different first page, section 3 gets a copy. A section on the way with a
        // story of this kind stops the search, even if it has no different first page itself.
        Vector<TextPart>& own = m_sections[s].Stories(kind);
        if (own.empty()) return;
        for (u32 t = s + 1; t < m_sections.size(); ++t) {
            if (!m_sections[t].Stories(kind).empty()) break;
            if (m_sections[t].sep.fTitlePage) {
                m_sections[t].Stories(kind) = own;
                break;
            }
        }
        // Cleared even when no section took the story, so that TakeOwn does not put it into this
        // record.
        own.clear();
    }

    void TakeOwn(u32 s, HostSection& record) {
        for (u32 k = 0; k < kHeaderKindCount; ++k) {
            Vector<TextPart>& parts = m_sections[s].stories[k];
            // The merge leaves at most one part, so front() is all that can go into the slot.
            MergeTextParts(parts);
            if (!parts.empty()) record.stories[SlotOf(static_cast<Kind>(k))] = parts.front().Block();
        }
    }

    bool Has(const HostSection& record, Kind kind) const { return record.stories[SlotOf(kind)].has_value(); }

    // Marks the section as definer too, so a later section may inherit the empty story; the
    // placeholder flag lets FirstPage tell it from a real one.
    void SupplyEmpty(u32 s, HostSection& record, Kind kind) {
        record.stories[SlotOf(kind)] = EmptyStoryBlock();
        m_defined.definer[static_cast<size_t>(kind)] = s;
        m_defined.placeholder[static_cast<size_t>(kind)] = true;
        m_available[static_cast<size_t>(kind)] = true;
    }

    // A story of its own makes the section its definer; without one it inherits the previous definer's.
    void Inherit(u32 s, HostSection& record, Kind kind) {
        const size_t k = static_cast<size_t>(kind);
        if (Has(record, kind)) {
            m_defined.definer[k] = s;
            m_defined.placeholder[k] = false;
        } else if (m_defined.definer[k]) {
            record.header.pageOptions |= InheritedBit(kind);
            m_available[k] = true;
        }
    }

    // With facing pages, a side that has a story makes the other side have one too.
    void PairSides(u32 s, HostSection& record, Kind odd, Kind even) {
        // Both sides are read before either is supplied, so at most one empty story is added.
        // Inherited stories count, which is why Inherit has to run for both sides first.
        const bool hasOdd = m_available[static_cast<size_t>(odd)], hasEven = m_available[static_cast<size_t>(even)];
        if (hasOdd && !hasEven) SupplyEmpty(s, record, even);
        if (hasEven && !hasOdd) SupplyEmpty(s, record, odd);
    }

    // Inheritance by flag works only in an unbroken row of sections that have a different first
    // page. If section 0 defines the story and section 1 has no different first page, section 2
    // finds nextExpected at 1 and stores the reference 0 + 1 = 1 instead. nextExpected then stays
    // at 1, so section 3 stores the same reference.
    void FirstPage(u32 s, HostSection& record, Kind kind, size_t idSlot) {
        const size_t k = static_cast<size_t>(kind);
        if (Has(record, kind)) {
            m_defined.definer[k] = s;
            m_defined.placeholder[k] = false;
            m_defined.nextExpected[k] = s + 1;
            return;
        }
        if (!m_defined.definer[k]) return;
        m_available[k] = true;
        if (s == m_defined.nextExpected[k]) {
            record.header.pageOptions |= InheritedBit(kind);
            m_defined.nextExpected[k] = s + 1;
        } else if (m_defined.placeholder[k]) {
            // An empty story is not referred to by number; the section gets an empty one of its
            // own and becomes the definer.
            SupplyEmpty(s, record, kind);
        } else {
            record.header.storyIds[idSlot] = static_cast<u16>(*m_defined.definer[k] + 1);
        }
    }

    HostSection FinishOne(u32 s) {
        SectionEntry& section = m_sections[s];
        if (!section.sep.fTitlePage) {
            // Must come before TakeOwn, which would otherwise place the first-page story in this
            // record.
            HandOnFirstPage(s, Kind::kFirstHeader);
            HandOnFirstPage(s, Kind::kFirstFooter);
        }
        HostSection record;
        record.header = section.record;
        record.columns = section.columns;
        record.borders = section.borders;
        if (section.record.flags & HostSectionRecord::kColumnWidths) {
            const u32 columns = section.ColumnCount();
            record.columnWidths.assign(section.sep.rgdxaColumnWidth.begin(),
                                       section.sep.rgdxaColumnWidth.begin() + columns);
            // Spacings lie between columns, so there is one fewer: three columns give three widths
            // and two spacings.
            record.columnSpacings.assign(section.sep.rgdxaColumnSpacing.begin(),
                                         section.sep.rgdxaColumnSpacing.begin() + columns - 1);
        }
        TakeOwn(s, record);
        // Starts from the section's own stories; the steps below add what is inherited or
        // supplied.
        for (u32 k = 0; k < kHeaderKindCount; ++k) m_available[k] = Has(record, static_cast<Kind>(k));
        Inherit(s, record, Kind::kOddHeader);
        Inherit(s, record, Kind::kOddFooter);
        if (m_facing) {
            Inherit(s, record, Kind::kEvenHeader);
            Inherit(s, record, Kind::kEvenFooter);
            PairSides(s, record, Kind::kOddHeader, Kind::kEvenHeader);
            PairSides(s, record, Kind::kOddFooter, Kind::kEvenFooter);
        }
        if (section.sep.fTitlePage) {
            FirstPage(s, record, Kind::kFirstHeader, kFirstHeader);
            FirstPage(s, record, Kind::kFirstFooter, kFirstFooter);
            // Taken once, after inheritance and pairing: if the section has a story of any kind, a
            // missing first-page header and footer are both filled with empty ones. A section
            // without stories gets none.
            const bool any = std::ranges::any_of(m_available, [](bool available) { return available; });
            if (any && !m_available[static_cast<size_t>(Kind::kFirstHeader)])
                SupplyEmpty(s, record, Kind::kFirstHeader);
            if (any && !m_available[static_cast<size_t>(Kind::kFirstFooter)])
                SupplyEmpty(s, record, Kind::kFirstFooter);
        }
        return record;
    }

    Vector<SectionEntry>& m_sections;
    bool m_facing;
    Definitions m_defined;
    std::array<bool, kHeaderKindCount> m_available{};
};

}  // namespace

Vector<HostSection> FinishSections(Vector<SectionEntry>& sections, bool facingPages) {
    return SectionFinisher(sections, facingPages).Finish();
}

}  // namespace pvword

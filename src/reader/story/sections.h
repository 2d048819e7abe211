#pragma once

#include <array>
#include <optional>

#include "hostblock/section_records.h"
#include "reader/format/state.h"
#include "reader/input/header_values.h"
#include "reader/text/text_part.h"

namespace pvword {

// The header and footer stories of a section, in the order in which Word's header table lists them.
enum class HeaderKind : u8 { kEvenHeader, kOddHeader, kEvenFooter, kOddFooter, kFirstHeader, kFirstFooter };
constexpr size_t kHeaderKindCount = 6;

// Whether the Dop asks the section's headers and footers to be included in the page size.
struct SectionOptions {
    bool includeHeader = false;
    bool includeFooter = false;
};

// One section: its properties, what its host record says of them, and its header and footer parts by kind.
struct SectionEntry {
    u32 index = 0;
    u32 endCp = 0;  // one past the section mark
    CWSep sep;
    HostSectionRecord record{};
    HostColumnBlock columns{};
    HostBorderBlock borders{};
    std::array<Vector<TextPart>, kHeaderKindCount> stories;

    SectionEntry();
    u32 ColumnCount() const { return u32{sep.ccolM1} + 1; }
    Vector<TextPart>& Stories(HeaderKind kind) { return stories[static_cast<size_t>(kind)]; }
};

// Completes a section's host record from its properties once they are read, and repairs what would not fit the page.
void FixSectionProps(SectionEntry& section, u32 pageBorderFlags);

// The document's sections and which of them the walk is in.
class CFSectionTable {
public:
    // n default sections, numbered from 0; the first starts its page numbers at 1 and becomes current.
    void Init(u32 count, const DocumentDefaults* defaults);

    u32 Count() const { return static_cast<u32>(m_sections.size()); }
    SectionEntry& At(u32 index) { return m_sections[index]; }
    const SectionEntry& At(u32 index) const { return m_sections[index]; }
    Vector<SectionEntry>& All() { return m_sections; }

    u32 CurrentIndex() const { return m_current; }
    void SetCurrent(u32 index) { m_current = index; }
    // Past the last section when more section marks came than the table has.
    bool PastLast() const { return m_current >= Count(); }
    SectionEntry& Current() { return m_sections[std::min<u32>(m_current, Count() - 1)]; }

    // Where the next section break is expected, if one is.
    std::optional<u32> NextBreak() const { return m_nextBreak; }
    void SetNextBreak(std::optional<u32> cp) { m_nextBreak = cp; }

    // Moves on to the next section at a section break; in the main story the break after it is then expected.
    void Advance(bool inMainStory, CWSep& currentSep);

private:
    Vector<SectionEntry> m_sections;
    u32 m_current = 0;
    std::optional<u32> m_nextBreak;
};

// The width of the text column of the current section in the story: the text width, shared by evenly spaced
// columns in the main story, and 0 where it is not known.
u32 ColumnWidth(const CFSectionTable& sections, StoryKind story);

// Where each section's header and footer sub-stories lie within the header story.
class HeaderTable {
public:
    // Word 97 reads the PlcfHdd whole: six leading entries, six per section, then the end.
    void Assign(Vector<u32> cps) { m_cps = std::move(cps); }
    // The older formats store only the sub-stories that exist, which the header flags (grpfIhdt) of the document
    // and of each section name; an absent one becomes an empty entry. The table's last two CPs close it.
    void AssignOlder(const Vector<u32>& stored, u8 documentFlags, const Vector<u8>& sectionFlags);
    bool Usable() const { return !m_cps.empty(); }
    // The start of a sub-story; the sub-story ends where the next entry begins.
    u32 Start(u32 section, HeaderKind kind) const { return At(kLeading + 6 * u64{section} + static_cast<u32>(kind)); }
    u32 End(u32 section, HeaderKind kind) const { return At(kLeading + 6 * u64{section} + static_cast<u32>(kind) + 1); }
    u32 SectionStart(u32 section) const { return At(kLeading + 6 * u64{section}); }

    static constexpr u32 kLeading = 6;  // the note separators

private:
    // An entry beyond a table shorter than its sections need reads as the table's end.
    u32 At(u64 index) const { return index < m_cps.size() ? m_cps[index] : m_cps.back(); }

    Vector<u32> m_cps;
};

}  // namespace pvword

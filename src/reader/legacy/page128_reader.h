#pragma once

#include <optional>

#include "hostblock/object_record.h"
#include "reader/content/field_content.h"
#include "reader/legacy/page128_format.h"
#include "reader/story/part_assembler.h"

namespace pvword {

// What reading a 128-byte-page document fills.
struct Page128Services {
    CFPartAssembler& assembler;
    CFSectionTable& sections;
    FormatServices format;
    CWState& sectionState;
    CFObjectRecord& documentRecord;
    CFFieldContent& content;
    bool titleWanted = false;  // the caller asks for the document's title
};

// Reads the whole of a 128-byte-page document: its sections, its fixed font table and its text. There is no style
// sheet and only the main story.
class CFPage128Reader {
public:
    CFPage128Reader(ByteSpan file, const Page128Header& header, const Page128Services& services);

    void Read();

private:
    void ReadTitle();
    void ReadBookmarks();
    void ReadSections();
    void ReadSectionEntry(ByteReader& entry, u32 index);
    void InitFonts();

    // --- The text (page128_text.cpp) ---
    void Walk();
    const Page128Fkp& PageFor(std::optional<Page128Fkp>& page, u32 firstPage);
    void ParagraphStep();
    void CharacterRunStep();
    void SelectRunFont();
    void CharacterStep(u8 byte);
    void SpecialCharacter(u8 byte);
    void ControlCharacter(u8 byte);
    void ParagraphEnd();
    void BreakCharacter(u8 byte);
    void AppendWide(char16_t ch);
    void CheckPartSize();
    RunningHead RunningHeadAt(u32 cp) const;
    void EnterStoryOf(RunningHeadMark mark);
    void PlaceRunningHeads();
    bool Hidden() const { return m_format.current.chp.fVanish != 0; }

    ByteSpan m_file;
    const Page128Header& m_header;
    CFPartAssembler& m_assembler;
    CFPartBuilder& m_builder;
    CFSectionTable& m_sections;
    FormatServices m_format;
    CWState& m_sectionState;
    CFObjectRecord& m_documentRecord;
    HostObjectRecord& m_page;
    bool m_titleWanted;
    CFFieldContent& m_content;

    std::optional<Page128Fkp> m_chpPage, m_papPage;
    u32 m_cp = 0;
    u32 m_nextParagraphCp = 0, m_nextRunCp = 0;
    std::optional<u32> m_lastParagraphEnd;
    RunningHead m_story = RunningHead::kNone;               // the running head being read, or the body
    std::array<std::optional<bool>, 2> m_headsOnFirstPage;  // header, footer: read, and whether on the first page
};

}  // namespace pvword

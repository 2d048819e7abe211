#pragma once

#include "platform/base/containers.h"
#include "writer/file/word_stream.h"
#include "writer/format/default_tabs.h"
#include "writer/format/property_state.h"
#include "writer/format/table_row.h"

// [MS-DOC] 2.9.175 PapxInFkp, 2.9.34 Chpx: the property lists of a paragraph and of a run, holding what differs
// from their style. While the style sheet is built the same lists become the styles' UPXs.
namespace pvword::fltexp {

// What a paragraph's list depends on besides its state and its style.
struct ParagraphSurroundings {
    i32 availableWidth = 0;  // where a right tab at the margin goes: cell, text box or column width; below 1 none
    const TableRowProperties* row = nullptr;  // of a row end mark
};

class CFPropertyLists {
public:
    // A paragraph list longer than this goes into "Data" and is replaced by sprmPHugePapx.
    static constexpr size_t kMaxPapxInPage = 488;

    CFPropertyLists(const DefaultTabs& defaultTabs, WordStream& data);

    void SetDocumentLanguage(u16 lid) { m_language = lid; }
    u16 DocumentLanguage() const { return m_language; }
    void SetStyleSheetMode(bool on) { m_styleSheetMode = on; }
    bool StyleSheetMode() const { return m_styleSheetMode; }
    // With styles, every paragraph names its style, the plain one too.
    void SetHasStyles(bool has) { m_hasStyles = has; }

    // The paragraph's list against its style; with tabsAreDefault it has no tab stops of its own. A row end carries
    // its row's properties. May put the list into "Data", which changes the state's huge-list offset.
    void BuildPapx(FE_PAP& pap, const FE_FORMAT& style, bool tabsAreDefault, const TableRowProperties* row = nullptr);
    // Outside style-sheet mode: PapxInFkp (size bytes, istd, grpprl). In it: u16 size, istd, grpprl.
    ByteSpan Papx() const { return m_papx; }
    void LoadPapx(ByteSpan papx);

    // The run's list against the character style; a bit of forceMask (char_property) writes a property even when
    // it equals the style's. Clears the run's language flags, which only the first run that has them writes.
    void BuildChpx(FE_CHP& chp, const FE_FORMAT& style, u16 forceMask);
    // Chpx: cb and grpprl; empty when the run has no property.
    ByteSpan Chpx() const { return m_chpx; }
    void LoadChpx(ByteSpan chpx);

    // Decides whether the paragraph draws a line between itself and the next paragraph of its border box, or must
    // undo its style's.
    void CheckBorderJoin(FE_PAP& pap, const FE_FORMAT& style) const;

private:
    void WriteParagraphProperties(ByteWriter& out, const FE_PAP& pap, const FE_FORMAT& style, bool tabsAreDefault);
    void WriteBorders(ByteWriter& out, const FE_PAP& pap, const ParagraphFormat& style) const;
    void WriteTabs(ByteWriter& out, const ParagraphFormat& pap, const FE_FORMAT& style, bool tabsAreDefault) const;
    void FinishPapx(FE_PAP& pap, u16 istd, ByteSpan grpprl);
    void WriteLanguage(ByteWriter& out, const RunFlags& flags) const;
    void WriteRunLook(ByteWriter& out, const FE_CHP& chp, const FE_CHP& style, u16 force) const;
    static void WriteRunKind(ByteWriter& out, const FE_CHP& chp);

    const DefaultTabs& m_defaultTabs;
    WordStream& m_data;
    u16 m_language = 0x0400;
    bool m_styleSheetMode = false;
    bool m_hasStyles = false;
    Bytes m_papx;
    Bytes m_chpx;
};

}  // namespace pvword::fltexp

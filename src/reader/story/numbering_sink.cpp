/*
 * Collects a paragraph's number between BeginNumber and EndNumber, then delivers it as a numbering
 * record or as plain text.
 */
#include "reader/story/numbering_sink.h"

namespace pvword {

void CFNumberingSink::ReadListTables(CFListTables& tables) {
    if (m_lists.empty() || m_overrides.empty()) return;
    tables.Read(m_lists, m_listsLength, m_overrides, m_pool);
}

void CFNumberingSink::BeginNumber() {
    // The number may change the character properties and the font, so both are saved, and the run
    // before it is closed while they still apply.
    m_savedChp = m_current.chp;
    m_savedSelection = m_assembler.Selection();
    m_assembler.FlushCharRun();
    m_savedLength = m_assembler.Builder().Length();
    m_text.clear();
}

void CFNumberingSink::SelectNumberFont(char16_t ch) { m_assembler.SetSelection(m_assembler.ChooseFont(ch)); }

void CFNumberingSink::EmitNumberText(char16_t ch) { m_text.push_back(ch); }

void CFNumberingSink::EndNumber(const NumberingRecord& record) {
    // Restored ahead of both branches, so the number's formatting does not reach the text that
    // follows.
    m_current.chp = m_savedChp;
    m_assembler.SetSelection(m_savedSelection);
    if (record.style == NumberingRecord::kNone) {
        if (!m_text.empty()) m_assembler.Builder().Append(m_text);
        // Apart from the value for nothing and zero, follow is itself the character to append
        // after the number.
        if (record.follow != NumberingRecord::kFollowNothing && record.follow != 0) {
            m_assembler.Builder().Append(static_cast<char16_t>(record.follow));
        }
        return;
    }
    m_assembler.ParagraphFormat().numbering = record;
    m_assembler.Flags().numbered = true;
}

}  // namespace pvword

#pragma once

#include "hostblock/format_records.h"
#include "reader/format/handlers.h"
#include "reader/format/interpreter.h"
#include "reader/format/list_tables.h"

// The numbering of list paragraphs: which level counts, the number's value and look as a host numbering record, and
// whether the host restarts or continues its count. The number itself never enters the text.
namespace pvword {

// What the numbering needs of the builder of the paragraph's text.
class NumberingSink {
public:
    // Reads the list tables into the numbering's tables; called once, before the first list is used.
    virtual void ReadListTables(CFListTables& tables) = 0;
    // Saves the character properties, the font selection and the text position before the number.
    virtual void BeginNumber() = 0;
    // Selects the font for a character of the number, as for text, without storing the character.
    virtual void SelectNumberFont(char16_t ch) = 0;
    // The font selected last.
    virtual const FI_CHARFORMAT& NumberFont() const = 0;
    // A character of a level without number format: real text, which stays after the number is done.
    virtual void EmitNumberText(char16_t ch) = 0;
    // Puts back what BeginNumber saved and gives the paragraph its numbering: the follow character as text for a
    // record of style kNone (unless it is kFollowNothing), else the record in the paragraph format.
    virtual void EndNumber(const NumberingRecord& record) = 0;
    // The numbering of the older formats (ANLD); true when it gave a number style.
    virtual bool ApplyLegacyNumbering(NumberingRecord& record) = 0;

protected:
    ~NumberingSink() = default;
};

class CFParagraphNumbering {
public:
    CFParagraphNumbering(HandlerSlots& slots, CWFormatSignals& signals, CFPropertyInterpreter& interpreter,
                         CFStringPool& pool);

    CFListTables& Tables() { return m_tables; }

    // For a paragraph whose ilfo is not 0; applies the level's properties to the state and the numbering once.
    void ApplyParagraphNumbering(CWState& state, NumberingSink& sink);
    // At every paragraph end and story start.
    void EndParagraph() { m_applied = m_tabAdded = false; }
    bool TabAdded() const { return m_tabAdded; }
    // While a paragraph's numbering is being applied.
    bool InNumbering() const { return m_inNumbering; }

    // Brackets one paragraph's number; nested pairs act only at the outermost one.
    void BeginNumberedPara(NumberingSink& sink, u16 savedHps);
    void EndNumberedPara(NumberingSink& sink);
    NumberingRecord& Record() { return m_record; }

    // Sets the record's style and value from a Word number format; false for bullets and levels without number.
    bool SetNumberFormat(u32 value, u8 nfc);
    void SetBulletChar(char16_t ch, const FI_CHARFORMAT& font, u16 hps);
    void ResetListCounters();

private:
    struct LevelInUse {
        ListDefinition* list = nullptr;
        ListLevel* level = nullptr;  // of the list
        ListLevel* used = nullptr;   // the override level, or the level itself
        u32 lsid = 0;
        u32 ilvl = 0;
    };
    struct LastNumbered {
        u32 lsid = 0;
        const ListLevel* level = nullptr;
    };
    struct Continuation {
        u32 lsid = 0;
        u16 last = 0;
        u16 first = 0;
    };

    // Style definitions are expanded while a style sheet is read; they never advance a count.
    bool StyleMode() const { return m_signals.readingStyleSheet; }
    bool FindLevel(const CWState& state, u32 ilfo, NumberingSink& sink, LevelInUse& use);
    void MarkListUse(LevelInUse& use);
    void ApplyOverride(ListOverride& entry, LevelInUse& use);
    bool IsNumber(const ListLevel& level) const;
    void NumberLevel(CWState& state, LevelInUse& use, NumberingSink& sink);
    void FinishNumberStyle();
    void KeepStyleCountsUnchanged();
    void TakeLevelTexts(const LevelInUse& use);
    void RecomputeTextBefore(const LevelInUse& use);
    void SetTextBefore(WStringView text);
    void RestartBookkeeping(const LevelInUse& use, bool number);
    void ApplyLevelProperties(CWState& state, const LevelInUse& use);
    void AddNumberTab(CWPap& pap, const ListLevel& level);
    void WalkNumberText(const LevelInUse& use, NumberingSink& sink, u16 hps);
    bool CountOwnNumber(const LevelInUse& use);
    void Continue(u32 lsid, u32 ilvl);

    HandlerSlots& m_slots;
    CWFormatSignals& m_signals;
    CFPropertyInterpreter& m_interpreter;
    CFStringPool& m_pool;
    CFListTables m_tables;
    NumberingRecord m_record{};
    u32 m_depth = 0;
    u16 m_savedHps = 0;  // the paragraph's text size before the number
    bool m_inNumbering = false;
    bool m_applied = false;   // the paragraph's number is out
    bool m_tabAdded = false;  // a tab stop was added for the number
    std::array<LastNumbered, kListLevelCount> m_lastNumbered{};
    std::array<std::array<Continuation, 8>, kListLevelCount> m_continuations{};
};

}  // namespace pvword

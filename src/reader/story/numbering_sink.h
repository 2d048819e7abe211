#pragma once

#include "hostblock/string_pool.h"
#include "reader/format/numbering.h"
#include "reader/story/part_assembler.h"

namespace pvword {

// Where a paragraph's number goes: the numbering record into the paragraph format, and a number that the host
// cannot show as numbering into the text.
class CFNumberingSink final : public NumberingSink {
public:
    // The list tables: the bytes from the PlfLst up to the PlfLfo, and the PlfLfo with what follows it.
    CFNumberingSink(CFPartAssembler& assembler, CWState& current, ByteSpan lists, u32 listsLength, ByteSpan overrides,
                    CFStringPool& pool)
        : m_assembler(assembler),
          m_current(current),
          m_lists(lists),
          m_listsLength(listsLength),
          m_overrides(overrides),
          m_pool(pool) {}

    void ReadListTables(CFListTables& tables) override;
    void BeginNumber() override;
    void SelectNumberFont(char16_t ch) override;
    const FI_CHARFORMAT& NumberFont() const override { return m_assembler.SelectedFont(); }
    void EmitNumberText(char16_t ch) override;
    void EndNumber(const NumberingRecord& record) override;
    // The older formats' numbering has readers of its own.
    bool ApplyLegacyNumbering(NumberingRecord&) override { return false; }

private:
    CFPartAssembler& m_assembler;
    CWState& m_current;
    ByteSpan m_lists;
    u32 m_listsLength;
    ByteSpan m_overrides;
    CFStringPool& m_pool;
    CWChp m_savedChp;
    CFFontSelection m_savedSelection;
    u32 m_savedLength = 0;
    WString m_text;  // of levels without a number format
};

}  // namespace pvword

#pragma once

#include "reader/legacy/sprm_old.h"
#include "reader/legacy/style_old.h"

// The interpreters of the older formats' property lists, character blocks and style sheets, and which of them each
// format installs in the reader's three handler slots.
namespace pvword {

class CFLegacyHandlers {
public:
    // The Word 97 interpreter serves the sprms of the same meaning; the current state is the one of the text walk.
    CFLegacyHandlers(CFPropertyInterpreter& word97, CFStyleSheet& styles, HandlerSlots& slots, CWFormatSignals& signals,
                     const CWState& current);

    // Word 6/95 swaps in its property interpreter; WinWord 1.x and 2.0 also their character blocks and their style
    // sheet. The other slots keep what they hold.
    void Install(const LegacySettings& settings);

    CFSprm6Interpreter& Word6() { return m_word6; }
    CFOldStyleSheet& OldStyles() { return m_oldStyles; }

private:
    HandlerSlots& m_slots;
    CFSprm6Interpreter m_word6;
    CFOldSprmConverter m_old;
    CFChpBlockReader m_blocks;
    CFOldStyleSheet m_oldStyles;
};

}  // namespace pvword

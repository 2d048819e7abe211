/*
 * Builds the older formats' handlers around one shared Word 6/95 interpreter; Install gives it the
 * settings and points the reader's slots at the handlers that the format uses.
 */
#include "reader/legacy/property_handlers.h"

namespace pvword {

// m_old is built from m_word6, so m_word6 must stay declared before it.
CFLegacyHandlers::CFLegacyHandlers(CFPropertyInterpreter& word97, CFStyleSheet& styles, HandlerSlots& slots,
                                   CWFormatSignals& signals, const CWState& current)
    : m_slots(slots),
      m_word6(word97, styles, signals, current),
      m_old(m_word6, styles),
      m_blocks(styles, signals, LegacyKind::kWinWord2),
      m_oldStyles(styles, slots, signals) {}

void CFLegacyHandlers::Install(const LegacySettings& settings) {
    m_word6.SetSettings(settings);
    m_blocks.SetKind(settings.kind);
    if (!settings.OldFormat()) {
        m_slots.grpprl = &m_word6;
        return;
    }
    m_slots.grpprl = &m_old;
    m_slots.chpBlock = &m_blocks;
    m_slots.style = &m_oldStyles;
}

}  // namespace pvword

#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "platform/base/byte_reader.h"
#include "reader/legacy/sprm6.h"

// What the handlers of the Word 6/95 sprms share: one sprm being applied.
namespace pvword {

struct Sprm6Call {
    CFSprm6Interpreter& self;
    CWState& target;
    u8 code;
    ByteSpan operand;  // without its length byte
    u8 filter;
    bool stop = false;  // ends the list after this sprm

    u8 At(size_t offset) const { return offset < operand.size() ? operand[offset] : 0; }
    u8 Byte() const { return At(0); }
    u16 Word() const { return static_cast<u16>(At(0) | At(1) << 8); }
    i16 Short() const { return static_cast<i16>(Word()); }
    u32 Long() const { return u32{Word()} | u32{At(2)} << 16 | u32{At(3)} << 24; }

    bool TargetIsStyleState() const { return &target == &self.m_styles.StyleState(); }
    bool TargetIsCurrent() const { return &target == &self.m_current; }
    CFStyleSheet& Styles() const { return self.m_styles; }
    const CWState& StyleState() const { return self.m_styles.StyleState(); }
    const LegacySettings& Settings() const { return self.m_settings; }
    LegacyCodePages* CodePages() const { return self.m_codePages; }
    void MarkChanged(u32 bits) const { self.m_signals.changedChp |= bits; }
    // Hands the operand, as is, to the Word 97 sprm of the same meaning.
    void ApplyAs(u16 code97) { stop = !self.m_word97.ApplySprm(target, code97, operand, filter); }
    // The majority sprms apply a list of their own; their nesting is bounded.
    u32& MajorityDepth() const { return self.m_majorityDepth; }
};

using Sprm6Apply = void (*)(Sprm6Call&);

struct Sprm6Handler {
    u8 code;
    Sprm6Apply apply;
};

// The sprms whose Word 97 form means the same, each with that form's code.
struct Sprm6Alias {
    u8 code;
    u16 code97;
};

template <class Entry, size_t kCount>
constexpr bool StrictlySortedByCode(const std::array<Entry, kCount>& table) {
    return std::ranges::adjacent_find(table, std::ranges::greater_equal{}, &Entry::code) == table.end();
}

// The handlers of each group, each sorted by code.
std::span<const Sprm6Handler> Paragraph6Sprms();
std::span<const Sprm6Handler> Character6Sprms();
std::span<const Sprm6Handler> Other6Sprms();  // picture, section and table row
std::span<const Sprm6Alias> Sprm6Aliases();

}  // namespace pvword

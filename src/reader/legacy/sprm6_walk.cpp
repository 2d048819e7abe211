#include <algorithm>
#include <optional>

#include "reader/legacy/sprm6.h"
#include "reader/legacy/sprm6_call.h"
#include "reader/legacy/sprm6_table.h"
#include "reader/legacy/sprm_tab_counts.h"

namespace pvword {
namespace {

constexpr u8 kSprmChgTabsPapx = 15, kSprmChgTabs = 23;
constexpr u8 kCountedChgTabs = 255;

// The operand of a sprm whose length is special, without what measures it; nullopt ends the list.
std::optional<ByteSpan> SpecialOperand(u8 code, ByteReader& reader) {
    if (reader.AtEnd()) return std::nullopt;
    if (code == kSprmChgTabs) {
        const u8 length = reader.U8();
        if (length != kCountedChgTabs) {
            if (length > reader.Remaining()) return std::nullopt;
            return reader.Take(length);
        }
        const std::optional<size_t> needed = ChgTabsNeeds(reader.Rest());
        if (!needed) return std::nullopt;
        return reader.Take(*needed);
    }
    // sprmTDefTable and sprmTDefTable10: a u16 cb, then cb - 1 bytes.
    if (!reader.Has(2)) return std::nullopt;
    const u16 cb = reader.U16();
    if (cb < 3 || cb - 1u > reader.Remaining()) return std::nullopt;
    return reader.Take(cb - 1u);
}

std::optional<ByteSpan> OperandOf(u8 code, const Sprm6Entry& entry, ByteReader& reader) {
    if (entry.size == kSprmSpecialLength) return SpecialOperand(code, reader);
    if (entry.size == kSprmUnknown) return std::nullopt;
    size_t size = static_cast<u8>(entry.size);
    if (entry.size == kSprmLengthByte) {
        if (reader.AtEnd()) return std::nullopt;
        size = reader.U8();
    }
    if (size <= reader.Remaining()) return reader.Take(size);
    // sprmPChgTabsPapx whose length claims more than the list holds, while its counts need less than the claim:
    // the operand is the rest of the list.
    const std::optional<size_t> needed = code == kSprmChgTabsPapx ? ChgTabsPapxNeeds(reader.Rest()) : std::nullopt;
    if (needed && *needed < size) return reader.Take(reader.Remaining());
    return std::nullopt;
}

template <class Entry>
const Entry* Find(std::span<const Entry> table, u8 code) {
    const auto found = std::ranges::lower_bound(table, code, {}, &Entry::code);
    return found != table.end() && found->code == code ? &*found : nullptr;
}

// Accepted and passed over: Word 6 keeps nothing of them that the host shows.
constexpr std::array<u8, 11> kIgnored{53, 54, 55, 57, 58, 59, 84, 100, 179, 181, 207};
static_assert(std::ranges::is_sorted(kIgnored));

// False for a sprm of a group that has no handling for it: the list ends there.
bool Apply(Sprm6Call& call, u8 group) {
    if (std::ranges::binary_search(kIgnored, call.code)) return true;
    if (const Sprm6Alias* alias = Find(Sprm6Aliases(), call.code)) {
        call.ApplyAs(alias->code97);
        return true;
    }
    const std::span<const Sprm6Handler> table = group == kParagraphPart   ? Paragraph6Sprms()
                                                : group == kCharacterPart ? Character6Sprms()
                                                                          : Other6Sprms();
    const Sprm6Handler* handler = Find(table, call.code);
    if (handler == nullptr) return false;
    handler->apply(call);
    return true;
}

}  // namespace

CFSprm6Interpreter::CFSprm6Interpreter(CFPropertyInterpreter& word97, CFStyleSheet& styles, CWFormatSignals& signals,
                                       const CWState& current)
    : m_word97(word97), m_styles(styles), m_signals(signals), m_current(current) {}

void CFSprm6Interpreter::ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) {
    ByteReader reader(grpprl);
    while (!reader.AtEnd()) {
        const u8 code = reader.U8();
        if (code == kSprm6FillerLow || code == kSprm6FillerHigh) continue;
        if (code >= kSprm6Count) return;
        const Sprm6Entry& entry = Sprm6Table[code];
        if (entry.size == kSprmUnknown) return;
        const std::optional<ByteSpan> operand = OperandOf(code, entry, reader);
        if (!operand) return;
        if ((entry.group & filter) == 0 || entry.group == 0) continue;
        Sprm6Call call{*this, target, code, *operand, filter};
        if (!Apply(call, entry.group) || call.stop) return;
    }
}

}  // namespace pvword

/*
 * Rewrites a property list of the older numbering as Word 6 bytes in a buffer, then hands that
 * buffer to the Word 6 interpreter. ApplyGrpprl reads each code and looks up its entry;
 * Translation, which shares the reader and the buffer with it, measures the operand and appends
 * the new sprm. The old majority sprm has no Word 6 code, so the buffer is applied and emptied
 * before that sprm is carried out directly. A sprm that cannot be measured ends the loop, but what
 * was translated before it is still applied.
 */
#include "reader/legacy/sprm_old.h"

#include <optional>

#include "platform/base/byte_reader.h"
#include "reader/legacy/sprm_tab_counts.h"

namespace pvword {
namespace {

// Old codes whose translation is more than a copy.
enum OldSprm : u8 {
    kOldEnd = 0,
    kOldIstd = 2,
    kOldIstdPermute = 3,
    kOldIncLvl = 4,
    kOldChgTabsPapx = 15,
    kOldDyaLine = 20,
    kOldChgTabs = 23,
    kOldDcs = 46,
    kOldDxaSpace = 71,
    kOldHps = 74,
    kOldHpsPos = 76,
    kOldMajority = 78,
    kOldDefTable10 = 152,
    kOldDefTable = 154,
};
constexpr u8 kCountedLength = 255;

// Appends to the buffer only once the operand is known to be there, so a failure leaves nothing
// but whole sprms behind.
class Translation {
public:
    Translation(ByteReader& reader, Bytes& out) : m_reader(reader), m_out(out) {}

    // False when the list ends at this sprm.
    bool Sprm(u8 old, const OldSprmEntry& entry, bool& last) {
        switch (old) {
            case kOldIstdPermute:
            case kOldIncLvl:
            case kOldHpsPos: return Skip(entry, last);
            case kOldChgTabs: return ChgTabs();
            case kOldDefTable10:
            case kOldDefTable: return DefTable(entry.sprm6);
            default: break;
        }
        std::optional<ByteSpan> operand = Operand(old, entry, last);
        if (!operand) return false;
        m_out.push_back(entry.sprm6);
        // The length written is the number of bytes taken, which is below the stored length when
        // Operand has cut a tab list.
        if (entry.size == kSprmLengthByte) m_out.push_back(static_cast<u8>(operand->size()));
        switch (old) {
            case kOldIstd:
            case kOldDcs:
            // One stored byte becomes the two that the Word 6 sprm takes, low byte first: 24 is
            // written as 24, 0.
            case kOldHps: return Append({operand->empty() ? u8{0} : (*operand)[0], 0});
            // The Word 6 sprm takes four bytes; the two that the old one lacks are zero.
            case kOldDyaLine: return Append({At(*operand, 0), At(*operand, 1), 0, 0});
            case kOldDxaSpace: {
                // A signed byte in units of 5 twips: 255 is -1, which gives -5 and is written as
                // 251, 255.
                const u16 twips = static_cast<u16>(static_cast<i8>(At(*operand, 0)) * 5);
                return Append({static_cast<u8>(twips), static_cast<u8>(twips >> 8)});
            }
            default: return Append(*operand);
        }
    }

    // An old sprm without Word 6 counterpart, stepped over; false when its size cannot be known.
    bool Skip(const OldSprmEntry& entry, bool& last) { return Operand(0, entry, last).has_value(); }

    std::optional<ByteSpan> Operand(u8 old, const OldSprmEntry& entry, bool& last) {
        if (entry.size == kSprmUnknown || entry.size == kSprmSpecialLength) return std::nullopt;
        size_t size = static_cast<u8>(entry.size);
        if (entry.size == kSprmLengthByte) {
            if (m_reader.AtEnd()) return std::nullopt;
            size = m_reader.U8();
        }
        if (size <= m_reader.Remaining()) return m_reader.Take(size);
        if (old != kOldChgTabsPapx) return std::nullopt;
        const std::optional<size_t> counted = ChgTabsPapxNeeds(m_reader.Rest());
        if (!counted || *counted >= m_reader.Remaining()) return std::nullopt;
        // The claimed length cannot be used to find a next sprm, so the list ends after this one.
        // With 200 claimed, 10 bytes left and one deletion and one addition, the counts need 2 + 3
        // + 2 = 7 bytes; those are taken and the other 3 dropped.
        last = true;
        return m_reader.Take(*counted);
    }

private:
    static u8 At(ByteSpan bytes, size_t i) { return i < bytes.size() ? bytes[i] : 0; }

    bool Append(ByteSpan bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool Append(std::initializer_list<u8> bytes) { return Append(ByteSpan(bytes.begin(), bytes.size())); }

    // sprmPChgTabs keeps its length byte, 255 meaning that its counts tell the length.
    bool ChgTabs() {
        if (m_reader.AtEnd()) return false;
        const u8 length = m_reader.U8();
        if (length > m_reader.Remaining()) return false;
        const std::optional<size_t> size = length == kCountedLength ? ChgTabsNeeds(m_reader.Rest()) : length;
        if (!size) return false;
        m_out.push_back(kOldChgTabs);
        // A 255 is passed on as it stands, because the Word 6 walk measures such an operand again
        // with ChgTabsNeeds.
        m_out.push_back(length);
        return Append(m_reader.Take(*size));
    }

    // {u16 cb, cb - 1 bytes}; a cb that claims more than the list holds is cut to what it holds.
    bool DefTable(u8 sprm6) {
        if (!m_reader.Has(2)) return false;
        const u16 cb = m_reader.U16();
        if (cb < 3) return false;
        // With cb = 20 and 10 bytes left, size is 10 and the count written is 11, from which the
        // Word 6 walk again takes 11 - 1 = 10 bytes.
        const size_t size = cb + 1u > m_reader.Remaining() + 2 ? m_reader.Remaining() : cb - 1u;
        const u16 stored = static_cast<u16>(size + 1);
        m_out.push_back(sprm6);
        Append({static_cast<u8>(stored), static_cast<u8>(stored >> 8)});
        return Append(m_reader.Take(std::min(size, m_reader.Remaining())));
    }

    ByteReader& m_reader;
    Bytes& m_out;
};

}  // namespace

CFOldSprmConverter::CFOldSprmConverter(CFSprm6Interpreter& word6, const CFStyleSheet& styles)
    : m_word6(word6), m_styles(styles) {}

void CFOldSprmConverter::ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) {
    Bytes converted;
    converted.reserve(grpprl.size() + 10);
    ByteReader reader(grpprl);
    Translation translation(reader, converted);
    bool last = false;
    while (!reader.AtEnd() && !last) {
        const u8 old = reader.U8();
        if (old >= kOldSprmCount) break;
        const OldSprmEntry& entry = OldSprmTable[old];
        if (entry.sprm6 != 0) {
            if (!translation.Sprm(old, entry, last)) break;
            continue;
        }
        // Code 0 ends an old list, whereas the Word 6 walk would step over it and go on.
        if (old == kOldEnd) break;
        if (old != kOldMajority) {
            if (!translation.Skip(entry, last)) break;
            continue;
        }
        const std::optional<ByteSpan> operand = translation.Operand(old, entry, last);
        if (!operand) break;
        // The majority compares with the target as it stands, so the sprms before it must have
        // taken effect. Clearing the buffer keeps a later call from applying them twice.
        m_word6.ApplyGrpprl(target, converted, filter);
        converted.clear();
        if (filter & kCharacterPart) ApplyMajority(target, *operand);
    }
    m_word6.ApplyGrpprl(target, converted, filter);
}

// The interpreter's settings tell in which of the two layouts the operand is read; kinds other
// than WinWord 1 take the 18-byte one.
void CFOldSprmConverter::ApplyMajority(CWState& target, ByteSpan operand) const {
    const CWChp& style = m_styles.StyleState().chp;
    if (m_word6.Settings().kind == LegacyKind::kWinWord1) {
        ApplyCMajorityWord1(target.chp, operand, style);
    } else {
        ApplyCMajorityWord2(target.chp, operand, style);
    }
}

}  // namespace pvword

#include "reader/legacy/style_old.h"

#include <algorithm>
#include <optional>

#include "common/limits.h"
#include "platform/base/byte_reader.h"

namespace pvword {

// Walks the tables of the stored sheet: each holds entries for the style codes from the first one upward.
struct CFOldStyleSheet::Cursor {
    ByteReader reader;
    u8 firstStc = 0;
};

namespace {

constexpr size_t kShortestSheet = 5;
constexpr u8 kShortestPapx = 8;    // stc, PHE and at least one byte of properties
constexpr size_t kPapxGrpprl = 8;  // after the length byte, the stc and the PHE
constexpr u8 kAbsent = 255;
constexpr u8 kNoEntry = 255;

// A stored table: a u16 that counts its own bytes, then its entries of one length byte each.
std::optional<ByteReader> TakeTable(ByteReader& reader, size_t shortestLeft) {
    if (!reader.Has(shortestLeft)) return std::nullopt;
    const u16 length = reader.At(reader.Position()).U16();
    if (length < 2 || length > reader.Remaining()) return std::nullopt;
    ByteReader table = reader.Sub(length);
    table.Skip(2);
    return table;
}

// Word keeps aliases after the name, separated by commas; a name that starts with one keeps all.
ByteSpan WithoutAliases(ByteSpan name) {
    const auto comma = std::ranges::find(name, u8{','});
    return comma == name.begin() ? name : name.first(static_cast<size_t>(comma - name.begin()));
}

}  // namespace

bool CFOldStyleSheet::Read(Bytes stsh) {
    const FlagScope reading(m_signals.readingStyleSheet, true);
    m_sheet.UseStyleCodes(kStcCount);
    m_styles.fill(StcStyle{});
    m_styles[0].flags = StcStyle::kBuiltin;
    for (u32 stc = kFirstBuiltinStc; stc < kStcCount; ++stc) {
        m_styles[stc].flags =
            StcStyle::kBuiltin | (BuiltinStyle(static_cast<u8>(stc)).character ? StcStyle::kCharacter : 0);
    }
    m_hostIds.assign(kStcCount, 0);
    m_sheet.SetHostIds(m_hostIds);
    if (stsh.size() < kShortestSheet) return false;
    m_bytes = std::move(stsh);
    Cursor cursor{ByteReader(m_bytes)};
    cursor.firstStc = static_cast<u8>(kStcCount - cursor.reader.U16());
    if (!ReadNames(cursor) || !ReadEntries(cursor, &StcStyle::chpx, StcStyle::kBuiltinChp, 1) ||
        !ReadEntries(cursor, &StcStyle::papx, StcStyle::kBuiltinPap, kShortestPapx)) {
        Reject();
        return false;
    }
    ReadPairs(cursor);
    // "Normal" has no base: the built-in defaults of other styles expand it, and a base would let them recur.
    m_styles[0].base = kStcNone;
    for (u32 stc = 0; stc < kStcCount; ++stc) CheckChain(static_cast<u8>(stc));
    return true;
}

void CFOldStyleSheet::Reject() {
    m_styles.fill(StcStyle{});
    m_bytes.clear();
}

bool CFOldStyleSheet::ReadNames(Cursor& cursor) {
    ByteReader& reader = cursor.reader;
    const u16 length = reader.At(reader.Position()).U16();
    if (length < 2 || length >= m_bytes.size() - 2) return false;
    ByteReader names = reader.Sub(length);
    names.Skip(2);
    for (u32 i = 0; !names.AtEnd(); ++i) {
        if (i >= kStcCount) return false;
        const u8 stc = static_cast<u8>(cursor.firstStc + i);
        const u8 count = names.U8();
        if (count == kAbsent) continue;
        if (!names.Has(count)) return false;
        StcStyle& style = m_styles[stc];
        style.name = WithoutAliases(names.Take(count));
        if (count == 0 && stc != 0 && stc < kFirstBuiltinStc) return false;
        if (count != 0 && style.name.empty()) return false;
        style.present = true;
        style.next = stc;
        style.base = kStcNone;
    }
    return true;
}

bool CFOldStyleSheet::ReadEntries(Cursor& cursor, ByteSpan StcStyle::*entry, u16 defaultsFlag, u8 shortest) {
    std::optional<ByteReader> table = TakeTable(cursor.reader, 3);
    if (!table) return false;
    for (u32 i = 0; !table->AtEnd(); ++i) {
        if (i >= kStcCount) return false;
        StcStyle& style = m_styles[static_cast<u8>(cursor.firstStc + i)];
        const ByteSpan rest = table->Rest();
        const u8 count = table->U8();
        if (count == kNoEntry) {
            if (style.present && (style.flags & StcStyle::kBuiltin)) style.flags |= defaultsFlag;
            continue;
        }
        if (!table->Has(count)) return false;
        table->Skip(count);
        if (count >= shortest) style.*entry = rest.first(size_t{count} + 1);
    }
    return true;
}

void CFOldStyleSheet::ReadPairs(Cursor& cursor) {
    ByteReader& reader = cursor.reader;
    if (!reader.Has(2)) return;
    const size_t limit = reader.Remaining() / 2 - 1;
    const size_t count = std::min<size_t>(reader.U16(), limit);
    for (size_t i = 0; i < count && i < kStcCount; ++i) {
        StcStyle& style = m_styles[static_cast<u8>(cursor.firstStc + i)];
        const u8 next = reader.U8(), base = reader.U8();
        if (!style.present) continue;
        style.next = next;
        style.base = base;
    }
}

// Cuts a cycle of bases where it meets a style under visit; false when this style's chain met one.
bool CFOldStyleSheet::CheckChain(u8 stc) {
    StcStyle& style = m_styles[stc];
    if (!style.present) return true;
    if (style.flags & StcStyle::kVisiting) return false;
    if (style.next == kStcNone || !m_styles[style.next].present) style.next = stc;
    if (style.base == kStcNone) return true;
    if (style.base == stc) {
        style.base = kStcNone;
        return true;
    }
    style.flags |= StcStyle::kVisiting;
    const bool sound = CheckChain(style.base);
    style.flags &= ~StcStyle::kVisiting;
    if (!sound) style.base = kStcNone;
    return true;
}

void CFOldStyleSheet::ExpandStyle(CWState& target, u32 stc, u8 filter) {
    // The built-in defaults expand "Normal", whose properties may select a style that expands it again.
    if (!HasStyle(stc) || m_depth >= kMaxStyleChain) return;
    ++m_depth;
    struct Leave {
        u32& depth;
        ~Leave() { --depth; }
    } leave{m_depth};
    const FlagScope expanding(m_signals.expanding, m_signals.expanding);
    const StcStyle& style = m_styles[stc];
    if (style.base != kStcNone) ExpandStyle(target, style.base, filter);
    if (filter & kParagraphPart) {
        if (!style.papx.empty()) {
            m_slots.grpprl->ApplyGrpprl(target, style.papx.subspan(kPapxGrpprl), kParagraphPart);
        } else if (style.flags & StcStyle::kBuiltinPap) {
            SetBuiltinPap(target, static_cast<u8>(stc));
        }
    }
    if (filter & kCharacterPart) {
        if (!style.chpx.empty()) {
            m_slots.chpBlock->ApplyChpBlock(target, style.chpx.subspan(1));
        } else if (style.flags & StcStyle::kBuiltinChp) {
            SetBuiltinChp(target, static_cast<u8>(stc));
        }
    }
}

}  // namespace pvword

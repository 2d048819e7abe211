#pragma once

#include <algorithm>
#include <span>

#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "reader/format/interpreter.h"
#include "reader/format/style_sheet.h"

// What the sprm tables of the interpreter share: one sprm being applied, and the tables' shape.
namespace pvword {

struct SprmCall {
    CFPropertyInterpreter& interpreter;
    CWState& target;
    ByteSpan operand;  // without its length
    ByteSpan whole;    // the sprm as stored, code and length included
    u8 filter;
    bool stop = false;  // ends the walk after this sprm

    u8 Byte() const { return At(0); }
    u16 Word() const { return static_cast<u16>(At(0) | At(1) << 8); }
    u32 Long() const { return u32{Word()} | u32{At(2)} << 16 | u32{At(3)} << 24; }
    // The operand as a number of its own width.
    i32 Signed() const;
    u32 Unsigned() const;
    u8 At(size_t offset) const { return offset < operand.size() ? operand[offset] : 0; }
    ByteReader Reader() const { return ByteReader(operand); }

    bool TargetIsStyleState() const { return &target == &interpreter.m_styles.StyleState(); }
    bool TargetIsCurrent() const { return &target == &interpreter.m_current; }
    CFPropertyInterpreter& Self() const { return interpreter; }
    CFStyleSheet& Styles() const { return interpreter.m_styles; }
    CWFormatSignals& Signals() const { return interpreter.m_signals; }
    const InterpreterSettings& Settings() const { return interpreter.m_settings; }
    void MarkChanged(u32 bits) const { interpreter.m_signals.changedChp |= bits; }
    // Keeps the whole sprm for the list code when the paragraph is numbered; true when it was kept.
    bool Defer() const { return interpreter.DeferListSprm(target, whole); }
    // Applies a property list found inside this one to the same state with the same filter.
    void ApplyNested(ByteSpan grpprl) const { interpreter.Walk(target, grpprl, filter); }
    PropertyDataSource* Data() const { return interpreter.m_data; }
    u32& NestingDepth() const { return interpreter.m_hugePapxDepth; }
};

using SprmApply = void (*)(SprmCall&);

struct SprmEntry {
    u16 code;
    SprmApply apply;
};

template <size_t kCount>
constexpr bool SortedByCode(const std::array<SprmEntry, kCount>& table) {
    return std::ranges::is_sorted(table, {}, &SprmEntry::code) &&
           std::ranges::adjacent_find(table, {}, &SprmEntry::code) == table.end();
}

// The tables of the five groups, each sorted by code.
std::span<const SprmEntry> ParagraphSprms();
std::span<const SprmEntry> CharacterSprms();
std::span<const SprmEntry> PictureSprms();
std::span<const SprmEntry> SectionSprms();
std::span<const SprmEntry> TableSprms();

// Stores the operand in a field of one part: SetByte<&CWState::pap, &CWPap::fKeep>.
template <auto kPart, auto kField>
void SetByte(SprmCall& call) {
    (call.target.*kPart).*kField = call.Byte();
}
template <auto kPart, auto kField>
void SetWord(SprmCall& call) {
    (call.target.*kPart).*kField = call.Word();
}
template <auto kPart, auto kField>
void SetLong(SprmCall& call) {
    (call.target.*kPart).*kField = call.Long();
}
template <auto kPart, auto kField>
void SetSigned(SprmCall& call) {
    (call.target.*kPart).*kField = call.Signed();
}
template <auto kPart, auto kField>
void SetUnsigned(SprmCall& call) {
    (call.target.*kPart).*kField = call.Unsigned();
}

// The fPropRMark, ibstPropRMark and dttmPropRMark of a part, from an operand of at least 7 bytes.
template <class Part>
void SetPropRMark(Part& part, const SprmCall& call) {
    if (call.operand.size() < 7) return;
    ByteReader reader = call.Reader();
    part.fPropRMark = reader.U8();
    part.ibstPropRMark = reader.U16();
    part.dttmPropRMark = reader.U32();
}

// Shadings: an SHD80 word with its pattern limited, the 10-byte [MS-DOC] Shd, and the SHD80 nearest to a shading.
u16 LimitShd80Pattern(u16 shd80);
Shd ReadShd(ByteSpan operand);
u16 ShdToShd80(const Shd& shading);

// A style permutation ([MS-DOC] sprmPIstdPermute): the new index of istd, or istd itself.
u16 PermutedIstd(ByteSpan operand, u16 istd);

}  // namespace pvword

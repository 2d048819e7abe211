#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/byte_writer.h"
#include "reader/format/interpreter.h"
#include "reader/format/style_sheet.h"

// Byte fixtures in the [MS-DOC] layouts, and the formatting components wired as the reader wires them.
namespace pvword::test {

// One sprm: its code and operand; a variable-length operand gets its length byte.
Bytes Sprm(u16 code, std::initializer_list<u8> operand);
Bytes Sprm16(u16 code, u16 operand);
Bytes Sprm32(u16 code, u32 operand);
Bytes Join(std::initializer_list<Bytes> parts);

// A Word 97 style for StyleSheet(): sgc 1 paragraph, 2 character.
struct StyleSpec {
    std::u16string_view name;
    u16 sgc = 1;
    u16 istdBase = 4095;
    u16 istdNext = 0;
    Bytes papx;
    Bytes chpx;
    u16 sti = 0xFFE;
    bool empty = false;  // a slot without a style
};

// An Stsh with an 18-byte STSHI, the given standard fonts and a 10-byte StdfBase.
Bytes StyleSheet(std::initializer_list<StyleSpec> styles, std::array<u16, 3> standardFonts = {0, 0, 0});

// List tables for CFListTables::Read: each list is simple when it has one level; levels not given are "\n.".
struct LevelSpec {
    std::u16string text;
    u8 nfc = 0;
    i32 start = 1;
    u8 follow = 0;  // 0 tab, 1 space, 2 nothing
    Bytes papx;
    u8 flags = 0;
};
struct ListSpec {
    u32 lsid;
    Vector<LevelSpec> levels;
};
Bytes ListBytes(std::initializer_list<ListSpec> lists, u32& lcbPlfLst);
void WriteLvl(ByteWriter& writer, const LevelSpec& level);
// One LFO per lsid; a start makes it restart its level 0 there.
struct OverrideSpec {
    u32 lsid;
    i32 startAt = 0;
};
Bytes OverrideBytes(std::initializer_list<OverrideSpec> overrides);

class DataBytes final : public PropertyDataSource {
public:
    Bytes bytes;
    Bytes ReadData(u64 position, u32 count) override;
};

struct FormatRig {
    DocumentDefaults defaults;
    CWFormatSignals signals;
    HandlerSlots slots;
    CFStyleSheet styles{slots, signals, defaults};
    CWState current;
    CFPropertyInterpreter interpreter{styles, signals, current};

    FormatRig();
    void Apply(ByteSpan grpprl, u8 filter = kAllParts) { interpreter.ApplyGrpprl(current, grpprl, filter); }
};

}  // namespace pvword::test

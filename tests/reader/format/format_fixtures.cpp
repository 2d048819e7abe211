/*
 * Writes the byte layouts that the format tests feed to the readers, and wires the interpreter and
 * the style sheet together. Lengths and counts are computed from the specs, so a test gets
 * consistent input and damages it on purpose afterwards.
 */
#include "format_fixtures.h"

#include "platform/base/byte_reader.h"

namespace pvword::test {

Bytes Sprm(u16 code, std::initializer_list<u8> operand) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U16(code);
    // The top three bits of the code give the operand's kind, and 6 means variable length: 0xC60D
    // >> 13 is 6. For other kinds the caller must pass exactly as many bytes as the code requires,
    // as nothing checks it.
    if ((code >> 13) == 6) writer.U8(static_cast<u8>(operand.size()));
    for (u8 byte : operand) writer.U8(byte);
    return bytes;
}

Bytes Sprm16(u16 code, u16 operand) { return Sprm(code, {static_cast<u8>(operand), static_cast<u8>(operand >> 8)}); }

Bytes Sprm32(u16 code, u32 operand) {
    return Sprm(code, {static_cast<u8>(operand), static_cast<u8>(operand >> 8), static_cast<u8>(operand >> 16),
                       static_cast<u8>(operand >> 24)});
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes bytes;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

namespace {

constexpr u16 kStdBase = 10;

Bytes Std(const StyleSpec& style) {
    Bytes bytes;
    ByteWriter writer(bytes);
    // A paragraph style carries paragraph and character properties, a character style only the
    // latter. The low four bits of each word hold sgc or this count, the upper twelve a style
    // index: sgc 1 without a base is 1 | 4095 << 4 = 0xFFF1.
    const u16 cupx = style.sgc == 1 ? 2 : 1;
    writer.U16(style.sti).U16(static_cast<u16>(style.sgc | style.istdBase << 4));
    writer.U16(static_cast<u16>(cupx | style.istdNext << 4)).U16(0).U16(0);
    writer.U16(static_cast<u16>(style.name.size())).Utf16(style.name).U16(0);
    if (style.sgc == 1) {
        // The length includes the style index word before the properties but not the padding: 7
        // bytes of properties give 9, then one zero byte makes the offset even again.
        writer.U16(static_cast<u16>(style.papx.size() + 2)).U16(0).Append(style.papx);
        if (bytes.size() % 2) writer.U8(0);
    }
    writer.U16(static_cast<u16>(style.chpx.size())).Append(style.chpx);
    if (bytes.size() % 2) writer.U8(0);
    return bytes;
}

}  // namespace

Bytes StyleSheet(std::initializer_list<StyleSpec> styles, std::array<u16, 3> standardFonts) {
    Bytes bytes;
    ByteWriter writer(bytes);
    // 18 does not include its own two bytes: six words here and three fonts make nine words.
    writer.U16(18).U16(static_cast<u16>(styles.size())).U16(kStdBase).U16(0).U16(0).U16(0).U16(0);
    for (u16 font : standardFonts) writer.U16(font);
    for (const StyleSpec& style : styles) {
        if (style.empty) {
            // An empty slot is just a zero length, but it still uses up a style index.
            writer.U16(0);
            continue;
        }
        const Bytes std = Std(style);
        writer.U16(static_cast<u16>(std.size())).Append(std);
    }
    return bytes;
}

void WriteLvl(ByteWriter& writer, const LevelSpec& level) {
    // The fixed part is 28 bytes; the paragraph properties and then the counted text follow it.
    writer.I32(level.start).U8(level.nfc).U8(level.flags).Zeros(9).U8(level.follow).I32(0).U32(0);
    writer.U8(0).U8(static_cast<u8>(level.papx.size())).U8(0).U8(0).Append(level.papx);
    writer.U16(static_cast<u16>(level.text.size())).Utf16(level.text);
}

Bytes ListBytes(std::initializer_list<ListSpec> lists, u32& lcbPlfLst) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U16(static_cast<u16>(lists.size()));
    for (const ListSpec& list : lists) {
        writer.U32(list.lsid).U32(0).Zeros(18).U8(list.levels.size() == 1 ? 1 : 0).U8(0);
    }
    // Measured before the levels are written, since they lie behind the list table and are not
    // part of its length: one list gives 2 + 28 = 30.
    lcbPlfLst = static_cast<u32>(bytes.size());
    for (const ListSpec& list : lists) {
        const size_t count = list.levels.size() == 1 ? 1 : 9;
        for (size_t i = 0; i < count; ++i) {
            WriteLvl(writer, i < list.levels.size() ? list.levels[i] : LevelSpec{std::u16string{char16_t(i), u'.'}});
        }
    }
    return bytes;
}

// All fixed entries come first, then the data of each in the same order. A startAt of 0 means no
// override, so a restart at 0 cannot be expressed.
Bytes OverrideBytes(std::initializer_list<OverrideSpec> overrides) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(static_cast<u32>(overrides.size()));
    for (const OverrideSpec& entry : overrides) writer.U32(entry.lsid).Zeros(8).U8(entry.startAt ? 1 : 0).Zeros(3);
    for (const OverrideSpec& entry : overrides) {
        writer.U32(0xFFFFFFFF);
        if (entry.startAt) writer.I32(entry.startAt).U32(0x10);
    }
    return bytes;
}

Bytes DataBytes::ReadData(u64 position, u32 count) {
    const ByteReader reader(bytes, ErrorCode::kRead);
    // Reading past the end fails with kRead, and the caller gets its own copy.
    const ByteSpan span = reader.At(position).Take(count);
    return {span.begin(), span.end()};
}

FormatRig::FormatRig() {
    // The style sheet is built with the slots and the interpreter with the style sheet, so the
    // slots can only be filled once both exist. They point into this object, so a rig must not be
    // copied or moved.
    slots.grpprl = &interpreter;
    slots.style = &styles;
    current.defaults = &defaults;
    current.Reset(kAllParts);
}

}  // namespace pvword::test

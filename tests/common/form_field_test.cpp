#include "common/form_field.h"

#include <gtest/gtest.h>

#include "common/field_keywords.h"
#include "platform/base/byte_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

using namespace std::literals;

// FFDataBits of a kind with its result and text type.
u16 Bits(FormFieldKind kind, u32 result = 0, u32 textType = 0) {
    return static_cast<u16>(static_cast<u32>(kind) | result << 2 | textType << 11);
}

void Xstz(ByteWriter& writer, WStringView text) { writer.U16(static_cast<u16>(text.size())).Utf16(text).U16(0); }

// A Word 97 FFData: the header, the name, the kind's middle part and four empty strings.
Bytes FfData(u16 bits, const std::function<void(ByteWriter&)>& middle,
             const std::function<void(ByteWriter&)>& tail = {}) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U32(0xFFFFFFFF).U16(bits).U16(20).U16(24);
    Xstz(writer, u"Field1");
    middle(writer);
    for (int i = 0; i < 4; ++i) Xstz(writer, u"");
    if (tail) tail(writer);
    return bytes;
}

void EmptyFormat(ByteWriter& writer, u16 wDef) { writer.U16(wDef).U32(0); }

TEST(FfData, CheckBoxResultsOutsideZeroAndOneAreUnset) {
    FormFieldData field;
    ASSERT_TRUE(field.ReadFfData(FfData(Bits(FormFieldKind::kCheckBox, 1), [](ByteWriter& w) { EmptyFormat(w, 0); })));
    EXPECT_EQ(field.kind, FormFieldKind::kCheckBox);
    EXPECT_EQ(field.value, 1u);
    EXPECT_EQ(field.defaultValue, 0u);
    EXPECT_EQ(field.name, u"Field1");
    EXPECT_EQ(field.checkBoxSize, 24u);
    ASSERT_TRUE(field.ReadFfData(FfData(Bits(FormFieldKind::kCheckBox, 3), [](ByteWriter& w) { EmptyFormat(w, 5); })));
    EXPECT_EQ(field.value, kFormValueUnset);
    EXPECT_EQ(field.defaultValue, 1u);
}

TEST(FfData, DropDownListNeedsTheExtendedHeader) {
    const u16 bits = Bits(FormFieldKind::kDropDown, 1) | 0x8000;
    FormFieldData field;
    const auto list = [](u16 marker) {
        return [marker](ByteWriter& w) {
            w.U16(marker).U16(2).U16(0);
            w.U16(3).Utf16(u"One").U16(0);
        };
    };
    ASSERT_TRUE(field.ReadFfData(FfData(
        bits, [](ByteWriter& w) { EmptyFormat(w, 1); }, list(0xFFFF))));
    EXPECT_EQ(field.entries.size(), 2u);
    EXPECT_EQ(field.entries[0], u"One");
    EXPECT_EQ(field.entries[1], u"");
    EXPECT_EQ(field.value, 1u);
    EXPECT_TRUE(field.flags & form_flag::kHasEntryList);
    ASSERT_TRUE(field.ReadFfData(FfData(
        bits, [](ByteWriter& w) { EmptyFormat(w, 1); }, list(0x0002))));
    EXPECT_TRUE(field.entries.empty());
    EXPECT_FALSE(field.flags & form_flag::kHasEntryList);
}

TEST(FfData, TextInputsKeepTheirStringsAndKnownTypes) {
    FormFieldData field;
    const auto strings = [](ByteWriter& w) {
        Xstz(w, u"default");
        Xstz(w, u"grossbuchstaben");
    };
    ASSERT_TRUE(field.ReadFfData(FfData(Bits(FormFieldKind::kText, 0, 0), strings)));
    EXPECT_EQ(field.defaultText, u"default");
    EXPECT_EQ(field.format, u"Uppercase");
    EXPECT_EQ(field.maxLength, 20u);
    ASSERT_TRUE(field.ReadFfData(FfData(Bits(FormFieldKind::kText, 0, 7), strings)));
    EXPECT_EQ(field.textType, FormTextType::kRegular);
    ASSERT_TRUE(field.ReadFfData(FfData(Bits(FormFieldKind::kText, 0, 2), strings)));
    EXPECT_EQ(field.textType, FormTextType::kDate);
    EXPECT_EQ(field.format, u"grossbuchstaben");  // only regular inputs have a case format
}

TEST(FfData, DamageStopsTheReadingButKeepsWhatCameBefore) {
    FormFieldData field;
    Bytes bytes = FfData(Bits(FormFieldKind::kText), [](ByteWriter& w) {
        Xstz(w, u"default");
        Xstz(w, u"");
    });
    bytes.resize(26);  // into the default text
    EXPECT_TRUE(field.ReadFfData(bytes));
    EXPECT_EQ(field.name, u"Field1");
    EXPECT_EQ(field.defaultText, u"");
    EXPECT_FALSE(field.ReadFfData(Hex("FFFFFFFF 0300 0000 0000 00")));  // kind 3
    EXPECT_EQ(field.kind, FormFieldKind::kNone);
    EXPECT_EQ(field.name, u"");
    EXPECT_FALSE(field.ReadFfData(Hex("FEFFFFFF 0100 0000 0000 00")));
    EXPECT_FALSE(field.ReadFfData(Hex("FFFFFFFF 0100 0000 0000")));
}

TEST(FfData, WritingCutsStringsAndListsToWordsLimits) {
    FormFieldData field;
    field.SetKindFromFieldType(kFieldFormDropDown);
    field.statusText = WString(200, u's');
    field.name = u"List";
    for (int i = 0; i < 30; ++i) field.entries.push_back(WString(60, static_cast<char16_t>(u'a' + i % 26)));
    field.value = 3;
    Bytes bytes;
    ASSERT_TRUE(field.WriteFfData(bytes));
    FormFieldData read;
    ASSERT_TRUE(read.ReadFfData(bytes));
    EXPECT_EQ(read.kind, FormFieldKind::kDropDown);
    EXPECT_EQ(read.name, u"List");
    EXPECT_EQ(read.statusText, WString(138, u's'));
    ASSERT_EQ(read.entries.size(), 25u);
    EXPECT_EQ(read.entries[24], WString(50, u'y'));
    EXPECT_EQ(read.value, 3u);
    EXPECT_TRUE(read.flags & form_flag::kEnabled);

    field.Reset();
    EXPECT_FALSE(field.WriteFfData(bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(FfData, WritesWhatItReadsBack) {
    FormFieldData field;
    field.SetKindFromFieldType(kFieldFormText);
    field.name = u"Text1";
    field.defaultText = u"x";
    field.format = u"Uppercase";
    field.helpText = u"help";
    field.exitMacro = u"Done";
    field.maxLength = 12;
    field.textType = FormTextType::kNumber;
    field.flags = form_flag::kOwnHelp | form_flag::kCalcOnExit | form_flag::kAutoSize;
    Bytes bytes;
    ASSERT_TRUE(field.WriteFfData(bytes));
    FormFieldData read;
    ASSERT_TRUE(read.ReadFfData(bytes));
    EXPECT_EQ(read.name, field.name);
    EXPECT_EQ(read.defaultText, field.defaultText);
    EXPECT_EQ(read.format, field.format);
    EXPECT_EQ(read.helpText, field.helpText);
    EXPECT_EQ(read.exitMacro, field.exitMacro);
    EXPECT_EQ(read.maxLength, 12u);
    EXPECT_EQ(read.textType, FormTextType::kNumber);
    EXPECT_EQ(read.flags, field.flags);
}

TEST(FfData6, ReadsEightBitStringsAndTheOffsetList) {
    Bytes bytes;
    ByteWriter writer(bytes);
    writer.U16(static_cast<u16>(Bits(FormFieldKind::kDropDown, 30) | 0x8000)).U16(0).U16(0).U16(0);
    const auto string = [&](std::string_view text) {
        writer.U8(static_cast<u8>(text.size())).Append(BytesOf(text)).U8(0);
    };
    string("Dr\xF6p");
    writer.U16(2);  // wDef
    string("");
    for (int i = 0; i < 4; ++i) string("");
    // The list: area size, count, a non-zero word, four bytes; three offsets, one of them outside the area.
    writer.U16(14).U16(3).U16(1).U32(0);
    writer.U16(6).U16(200).U16(10);
    writer.U8(3).Append(BytesOf(std::string_view("One"))).U8(2).Append(BytesOf(std::string_view("Tw")));
    FormFieldData field(1252);
    ASSERT_TRUE(field.ReadFfData6(bytes));
    EXPECT_EQ(field.kind, FormFieldKind::kDropDown);
    EXPECT_EQ(field.name, u"Dr\u00F6p");
    EXPECT_EQ(field.value, kFormValueUnset);
    EXPECT_EQ(field.defaultValue, 2u);
    ASSERT_EQ(field.entries.size(), 2u);
    EXPECT_EQ(field.entries[0], u"One");
    EXPECT_EQ(field.entries[1], u"Tw");

    // The Word 97 form is recognised by its version.
    const Bytes word97 = FfData(Bits(FormFieldKind::kCheckBox, 1), [](ByteWriter& w) { EmptyFormat(w, 0); });
    ASSERT_TRUE(field.ReadFfData6(word97));
    EXPECT_EQ(field.name, u"Field1");
    EXPECT_FALSE(field.ReadFfData6(Hex("0300 0000 0000 0000 0000 00")));
}

TEST(FfData, EveryCorruptByteIsReadSafely) {
    FormFieldData field;
    field.SetKindFromFieldType(kFieldFormDropDown);
    field.name = u"List";
    field.helpText = u"help";
    field.entries = {u"one", u"two"};
    Bytes bytes;
    ASSERT_TRUE(field.WriteFfData(bytes));
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (const u8 value : {0x00, 0x7F, 0xFF}) {
            Bytes corrupt = bytes;
            corrupt[at] = value;
            FormFieldData read(932);
            if (read.ReadFfData(corrupt)) {
                EXPECT_LE(read.entries.size(), corrupt.size() / 2);
            }
            read.ReadFfData6(ByteSpan(corrupt).subspan(4));
            EXPECT_LE(read.name.size(), corrupt.size());
        }
    }
}

TEST(HostDescription, ElementsSetTheirSettings) {
    FormFieldData field;
    field.ParseHostDescription(kFieldFormCheckBox, u"w:checked\0"sv);
    EXPECT_EQ(field.value, 1u);
    field.ParseHostDescription(kFieldFormCheckBox, u"w:checked w:val=\"off\"");
    EXPECT_EQ(field.value, 0u);
    field.ParseHostDescription(kFieldFormCheckBox, u"w:checked w:val=\"maybe\"");
    EXPECT_EQ(field.value, kFormValueUnset);

    constexpr WStringView kText =
        u"w:name w:val=\"Text&amp;1&bogus;\"\0"
        u"w:helpText w:type=\"autotext\" w:val=\"Signature\"\0"
        u"\\w:statusText w:val=\"Fill in\"\0"
        u"w:type w:val=\"currentDate\"\0"
        u"w:maxLength w:val=\"40\"\0"
        u"w:default w:val='ignored'\0"
        u"w:enabled w:val=\"false\"\0"
        u"w:unknown w:val=\"x\"\0"
        u"format \"MM/yy\""sv;
    field.ParseHostDescription(kFieldFormText, kText);
    EXPECT_EQ(field.kind, FormFieldKind::kText);
    EXPECT_EQ(field.name, u"Text&1&bogus;");
    EXPECT_EQ(field.helpText, u"Signature");
    EXPECT_FALSE(field.flags & form_flag::kOwnHelp);
    EXPECT_EQ(field.statusText, u"Fill in");
    EXPECT_TRUE(field.flags & form_flag::kOwnStatus);
    EXPECT_EQ(field.textType, FormTextType::kCurrentDate);
    EXPECT_EQ(field.maxLength, 40u);
    EXPECT_EQ(field.defaultText, u"");
    EXPECT_FALSE(field.flags & form_flag::kEnabled);
    EXPECT_EQ(field.format, u"MM/yy");

    constexpr WStringView kList =
        u"w:listEntry w:val=\"A\"\0w:listEntry w:val=\"B\"\0w:result w:val=\"99\"\0w:default w:val=\"1\""sv;
    field.ParseHostDescription(kFieldFormDropDown, kList);
    ASSERT_EQ(field.entries.size(), 2u);
    EXPECT_EQ(field.entries[1], u"B");
    EXPECT_EQ(field.value, kFormValueUnset);
    EXPECT_EQ(field.defaultValue, 1u);
    EXPECT_TRUE(field.flags & form_flag::kHasEntryList);
}

}  // namespace
}  // namespace pvword::test

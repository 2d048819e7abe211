/*
 * Checks how form fields are kept for the host, by storing their settings as binary FFData,
 * feeding the field's text through a FieldBench and reading the resulting record back. ReadKept
 * does the round trip for most tests: FormFieldData goes out through WriteFfData and returns
 * through ParseHostDescription, so a setting lost on either way shows up as a difference. The
 * character properties must point at the stored data before the text is fed, since the \x01 in the
 * instruction is where the reader is offered it.
 */
#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "reader/content/field_test_sink.h"

namespace pvword::test {
namespace {

constexpr u8 kFormText = 70, kFormCheckBox = 71, kFormDropDown = 83;

// "Data" with the field's FFData after a 68-byte header, at the position returned.
u32 StoreFfData(Bytes& data, const FormFieldData& field) {
    Bytes ffData;
    EXPECT_TRUE(field.WriteFfData(ffData));
    const u32 position = static_cast<u32>(data.size());
    // The header is the 4-byte length, the 2-byte header size and 62 zeros, 68 bytes in all, and
    // the length counts the header as well as the FFData.
    ByteWriter(data).U32(static_cast<u32>(68 + ffData.size())).U16(68).Zeros(62).Append(ffData);
    return position;
}

// The form field kept for the host, as its description.
struct KeptFormField {
    WString tokens;
    FormFieldData parsed;
};

// A test that needs records in place beforehand passes its own bench, which must have been made
// with PV_OPTION_KEEP_FIELDS, as the parameters set here reach only the local one. If no field was
// kept, the tokens stay empty and the parsed data keeps its initial values.
KeptFormField ReadKept(u8 type, const FormFieldData& field, const char16_t* text, FieldBench* out = nullptr) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_KEEP_FIELDS;
    FieldBench local(&params);
    FieldBench& bench = out ? *out : local;
    Bytes data;
    bench.state.chp.fcPic = StoreFfData(data, field);
    bench.state.chp.fData = 1;
    bench.content.fields.SetDocument(ImportFormatKind::kWord97, data);
    bench.Feed(text, {type});
    KeptFormField kept;
    for (const HostPart& part : bench.sink.records.List()) {
        if (part.head.kind != HostPartKind::kField) continue;
        kept.tokens.assign(part.data.size() / 2, u'\0');
        std::memcpy(kept.tokens.data(), part.data.data(), part.data.size());
    }
    const size_t keyword = kept.tokens.find(u'\0');
    // The first token is the keyword and the settings start after its NUL: for FORMCHECKBOX, 12
    // characters long, at 13.
    if (keyword != WString::npos) kept.parsed.ParseHostDescription(type, WStringView(kept.tokens).substr(keyword + 1));
    return kept;
}

TEST(FormFields, ACheckBoxKeepsItsSettingsInItsDescription) {
    FormFieldData box;
    box.SetKindFromFieldType(kFormCheckBox);
    box.name = u"Agree";
    box.value = 1;
    box.helpText = u"Say \"yes\" & go";
    // Added to the flags that the kind has set. With it the help text is written out as it stands,
    // without the autotext type that the status text gets in the next test.
    box.flags |= form_flag::kOwnHelp;
    const KeptFormField kept = ReadKept(kFormCheckBox, box, u"{ FORMCHECKBOX \x01}");
    static constexpr char16_t kExpected[] =
        u"FORMCHECKBOX\0"
        u"w:name w:val=\"Agree\"\0"
        u"w:enabled w:val=\"true\"\0"
        u"w:calcOnExit w:val=\"false\"\0"
        u"w:helpText w:val=\"Say &quot;yes&quot; &amp; go\"\0"
        u"w:checked w:val=\"true\"\0"
        u"w:sizeAuto w:val=\"true\"\0\0";
    // The tokens contain NULs, so the length is passed. Taking off the literal's own terminator
    // leaves the two written NULs, one ending the last setting and one ending the list.
    EXPECT_EQ(kept.tokens, WString(kExpected, std::size(kExpected) - 1));
    EXPECT_EQ(kept.parsed.name, box.name);
    EXPECT_EQ(kept.parsed.value, 1u);
    EXPECT_EQ(kept.parsed.helpText, box.helpText);
}

TEST(FormFields, TextInputsAndDropDownsSurviveTheirDescriptions) {
    FormFieldData text;
    text.SetKindFromFieldType(kFormText);
    text.name = u"Name";
    text.defaultText = u"Your name";
    text.maxLength = 40;
    // No flag marks this text as the field's own, so it is expected as the name of an AutoText
    // entry.
    text.statusText = u"AutoEntry";
    const KeptFormField keptText = ReadKept(kFormText, text, u"{ FORMTEXT \x01|typed}");
    EXPECT_NE(keptText.tokens.find(u"w:statusText w:type=\"autotext\" w:val=\"AutoEntry\""), WString::npos);
    EXPECT_EQ(keptText.parsed.defaultText, text.defaultText);
    EXPECT_EQ(keptText.parsed.maxLength, 40u);
    EXPECT_EQ(keptText.parsed.textType, FormTextType::kRegular);

    FormFieldData list;
    list.SetKindFromFieldType(kFormDropDown);
    list.name = u"Colour";
    list.entries = {u"red", u"green", u"blue"};
    // The default and the current choice differ, so that a mix-up of the two would be noticed.
    list.defaultValue = 1;
    list.value = 2;
    const KeptFormField keptList = ReadKept(kFormDropDown, list, u"{ FORMDROPDOWN \x01}");
    EXPECT_EQ(keptList.parsed.entries, list.entries);
    EXPECT_EQ(keptList.parsed.defaultValue, 1u);
    EXPECT_EQ(keptList.parsed.value, 2u);
}

TEST(FormFields, TheFieldsOwnBookmarkIsWithdrawn) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_KEEP_FIELDS;
    FieldBench bench(&params);
    const u16 id = bench.sink.records.NextId();
    const char16_t name[] = u"agree";
    // The record must be open before the flush, because the sink closes a run with the record open
    // at that moment. The flush is forced since no text is waiting, and the record is closed
    // afterwards so that later runs do not carry its id.
    bench.sink.records.SetOpen({id, 0, static_cast<u8>(HostPartKind::kBookmark)});
    bench.sink.FlushCharRun(true);
    bench.sink.records.Add({id, HostPartKind::kBookmark, 0, BytesOf(WStringView(name, 6))});
    bench.sink.records.CloseOpen();
    FormFieldData box;
    box.SetKindFromFieldType(kFormCheckBox);
    // Differs from the bookmark's "agree" in case only, so the names have to be matched without
    // regard to case.
    box.name = u"Agree";
    ReadKept(kFormCheckBox, box, u"{ FORMCHECKBOX \x01}", &bench);
    ASSERT_EQ(bench.sink.records.List().size(), 1u);
    EXPECT_EQ(bench.sink.records.List()[0].head.kind, HostPartKind::kField);
    // The run forced for the bookmark must not stay behind as a second one.
    EXPECT_EQ(bench.sink.builder.CharRuns().size(), 1u);
}

TEST(FormFields, ADamagedRecordLeavesAFieldWithoutSettings) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_KEEP_FIELDS;
    FieldBench bench(&params);
    // The first four bytes give a length of 65535, while the stream has six bytes. The field is
    // still kept, and its result still shown.
    const Bytes data = {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00};  // longer than the stream
    bench.state.chp.fcPic = 0;
    bench.state.chp.fData = 1;
    bench.content.fields.SetDocument(ImportFormatKind::kWord97, data);
    bench.Feed(u"{ FORMTEXT \x01|x}", {kFormText});
    ASSERT_EQ(bench.sink.records.List().size(), 1u);
    EXPECT_EQ(bench.sink.builder.Text(), u"x");
}

}  // namespace
}  // namespace pvword::test

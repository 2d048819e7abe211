#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/form_field.h"
#include "common/msdoc/sprm.h"
#include "writer/content/field_fixtures.h"
#include "writer/content/field_writer.h"

namespace pvword::fltexp {
namespace {

using test::BlockOf;
using test::DocumentOf;
using test::ExportDocument;
using test::FieldEntry;
using test::FieldTableOf;
using test::Record;
using test::Tokens;

// The FFData that the field's 0x01 character points at: the first record of "Data" here.
FormFieldData FormFieldOf(const test::ExportedDocument& exported) {
    FormFieldData form;
    EXPECT_TRUE(form.ReadFfData(ByteSpan(exported.data).subspan(68)));
    return form;
}

test::ExportedDocument ExportForm(std::initializer_list<WStringView> tokens, WStringView result) {
    return ExportDocument(
        DocumentOf({BlockOf({{u"A "}, {result, 1}, {u" b"}}, {Record(1, HostPartKind::kField, Tokens(tokens))})}));
}

TEST(FormFieldWriter, ACheckBoxHasNoSeparatorAndDropsItsText) {
    const auto exported = ExportForm(
        {u"FORMCHECKBOX", u"w:name w:val=\"Agree\"", u"w:default w:val=\"true\"", u"w:checked w:val=\"false\""}, u"X");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 FORMCHECKBOX \x01\x15 b\r");
    const Vector<FieldEntry> expected = {{2, {0x13, 71}}, {18, {0x95, 0x20}}};
    EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries, expected);
    const FormFieldData form = FormFieldOf(exported);
    EXPECT_EQ(form.kind, FormFieldKind::kCheckBox);
    EXPECT_EQ(form.name, u"Agree");
    EXPECT_EQ(form.defaultValue, 1u);
    EXPECT_EQ(form.value, 0u);
}

TEST(FormFieldWriter, ATextInputKeepsItsTypedResult) {
    const auto exported = ExportForm(
        {u"FORMTEXT", u"w:name w:val=\"Who\"", u"w:default w:val=\"a &amp; b\"", u"w:maxLength w:val=\"9\""}, u"typed");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 FORMTEXT \x01\x14typed\x15 b\r");
    const Vector<FieldEntry> expected = {{2, {0x13, 70}}, {14, {0x14, 0xFF}}, {20, {0x95, 0x80}}};
    EXPECT_EQ(FieldTableOf(exported, FibSlot::kPlcfFldMom).entries, expected);
    // The marks are special characters; the data character is hidden field code that points into "Data"; what is
    // typed is not proofed.
    EXPECT_THAT(test::RunSprmsAt(exported, 2), testing::IsSupersetOf({sprm::kCFSpec, sprm::kCPicLocation}));
    EXPECT_THAT(test::RunSprmsAt(exported, 13),
                testing::IsSupersetOf({sprm::kCFSpec, sprm::kCPicLocation, sprm::kCFFldVanish, sprm::kCFData}));
    EXPECT_THAT(test::RunSprmsAt(exported, 15), testing::Contains(sprm::kCFNoProof));
    EXPECT_THAT(test::RunSprmsAt(exported, 21), testing::Not(testing::Contains(sprm::kCFNoProof)));
    const FormFieldData form = FormFieldOf(exported);
    EXPECT_EQ(form.kind, FormFieldKind::kText);
    EXPECT_EQ(form.name, u"Who");
    EXPECT_EQ(form.defaultText, u"a & b");
    EXPECT_EQ(form.maxLength, 9u);
}

TEST(FormFieldWriter, ADropDownKeepsItsEntries) {
    const auto exported = ExportForm({u"FORMDROPDOWN", u"w:name w:val=\"Pick\"", u"w:listEntry w:val=\"red\"",
                                      u"w:listEntry w:val=\"green\"", u"w:result w:val=\"1\""},
                                     u"green");
    ASSERT_EQ(exported.code, 0);
    EXPECT_EQ(exported.Text(), u"A \x13 FORMDROPDOWN \x01\x15 b\r");
    const FormFieldData form = FormFieldOf(exported);
    EXPECT_EQ(form.kind, FormFieldKind::kDropDown);
    EXPECT_EQ(form.name, u"Pick");
    EXPECT_EQ(form.value, 1u);
    const Vector<WString> entries = {u"red", u"green"};
    EXPECT_EQ(form.entries, entries);
}

}  // namespace
}  // namespace pvword::fltexp

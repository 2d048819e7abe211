/*
 * Checks property sets from both sides: what PropertySetWriter stores is parsed back and compared,
 * and streams laid out by SectionBuilder are parsed to pin down details of the format. Sets travel
 * either through a compound file, where the set's id leads to the stream, or directly from
 * Serialise to ParsePropertySection. A section then answers Find by id and FindNamed through its
 * dictionary. Damaged input is expected to give a missing property or no set.
 */
#include "platform/storage/property_set.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"
#include "platform/storage/property_set_writer.h"
#include "support/bytes.h"

namespace pvword::test {
namespace {

constexpr u32 kTitle = 2;
constexpr u32 kApplication = 18;
constexpr u32 kHyperlinksChanged = 22;

Bytes Text(std::string_view text) { return Ascii(text); }

TEST(PropertySet, WhatTheWriterStoresReadsBack) {
    CompoundFileWriter file;
    WriterStorage root = file.Root();
    PropertySetWriter summary;
    summary.Section(kSummaryInformation).Set(kTitle, PropertyValue::Narrow(Text("Report")));
    summary.Section(kSummaryInformation).Set(kApplication, PropertyValue::Narrow(Text("PV_WORD 1.0.300.0")));
    ASSERT_TRUE(WritePropertySet(root, summary));

    PropertySetWriter document;
    document.Section(kDocSummaryInformation).Set(kHyperlinksChanged, PropertyValue::Boolean(false));
    // The user-defined section goes into the same stream as the document section, so one writer
    // holds both. SetNamed returns the id it gave: 0 is kept for the dictionary and 1 for the code
    // page, so the first name gets 2.
    PropertySectionWriter& user = document.Section(kUserDefinedProperties);
    EXPECT_EQ(user.SetNamed("_PID_HLINKS", PropertyValue::Blob(Hex("06 00 00 00 01"))), 2u);
    EXPECT_EQ(user.SetNamed("_PID_LINKBASE", PropertyValue::Blob(Hex("61 00 00 00"))), 3u);
    ASSERT_TRUE(WritePropertySet(root, document));

    const Bytes bytes = file.Serialise();
    const Storage read = OpenCompoundFile(bytes);
    const auto info = ReadPropertySet(read, kSummaryInformation);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->CodePage(), 1252);
    EXPECT_EQ(info->Find(kTitle)->type, VarType::kLpstr);
    EXPECT_EQ(info->Find(kTitle)->bytes, Text("Report"));
    EXPECT_EQ(info->Find(kApplication)->bytes, Text("PV_WORD 1.0.300.0"));

    const auto docInfo = ReadPropertySet(read, kDocSummaryInformation);
    ASSERT_TRUE(docInfo.has_value());
    EXPECT_EQ(docInfo->Find(kHyperlinksChanged)->type, VarType::kBool);
    EXPECT_EQ(docInfo->Find(kHyperlinksChanged)->number, 0u);
    const auto userInfo = ReadPropertySet(read, kUserDefinedProperties);
    ASSERT_TRUE(userInfo.has_value());
    ASSERT_NE(userInfo->FindNamed("_PID_LINKBASE"), nullptr);
    EXPECT_EQ(userInfo->FindNamed("_PID_LINKBASE")->bytes, Hex("61 00 00 00"));
    EXPECT_EQ(userInfo->FindNamed("_PID_HLINKS")->bytes, Hex("06 00 00 00 01"));
    EXPECT_EQ(userInfo->FindNamed("_pid_hlinks"), nullptr);
    EXPECT_FALSE(ReadPropertySet(read, FormatId::Of(1, 2, 3, {})).has_value());
}

// Text of the set's code page: bytes in an 8-bit one, UTF-16 in code page 1200.
PropertyValue NarrowIn(u16 codePage, std::string_view ascii) {
    if (codePage != kCodePageUtf16) return PropertyValue::Narrow(Text(ascii));
    // Widens char by char, which is right for ASCII only; "one" becomes six bytes.
    const WString wide(ascii.begin(), ascii.end());
    return PropertyValue::Narrow(BytesOf(WStringView(wide)));
}

TEST(PropertySet, EveryTypeReadsBackAsWritten) {
    for (const u16 codePage : {u16{1252}, kCodePageUtf16}) {
        PropertyValue names;
        // 0x1000 marks a vector and 0x1E is the type of its elements, a narrow string.
        names.type = static_cast<VarType>(0x101E);
        names.elements = {NarrowIn(codePage, "one"), NarrowIn(codePage, "three")};
        // Blob only supplies the bytes, and the type is changed afterwards. A class id has a fixed
        // size of sixteen bytes.
        PropertyValue clsid = PropertyValue::Blob(Hex("00112233445566778899AABBCCDDEEFF"));
        clsid.type = VarType::kClsid;
        // Integers with their top bit set must come back without sign extension: 0xFFFE stays
        // 0xFFFE in number. The I2, the UI1 and the five-byte blob do not fill whole four-byte
        // units, which brings in padding.
        const PropertyValue values[] = {
            PropertyValue::Integer(VarType::kI2, 0xFFFE),
            PropertyValue::Integer(VarType::kI4, 0x80000000),
            PropertyValue::Integer(VarType::kUI1, 7),
            PropertyValue::Integer(VarType::kR8, 0x400921FB54442D18),
            PropertyValue::Integer(VarType::kFiletime, 1 << 20),
            PropertyValue::Boolean(true),
            NarrowIn(codePage, "abc"),
            PropertyValue::Wide(u"\u0416x"),
            PropertyValue::Blob(Hex("01 02 03 04 05")),
            clsid,
            names,
        };
        PropertySetWriter writer(codePage);
        for (u32 i = 0; i < std::size(values); ++i) writer.Section(kSummaryInformation).Set(100 + i, values[i]);
        const auto section = ParsePropertySection(writer.Serialise(), kSummaryInformation);
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(section->CodePage(), codePage);
        for (u32 i = 0; i < std::size(values); ++i) {
            const PropertyValue* read = section->Find(100 + i);
            ASSERT_NE(read, nullptr) << i;
            EXPECT_EQ(read->type, values[i].type) << i;
            EXPECT_EQ(read->number, values[i].number) << i;
            EXPECT_EQ(read->bytes, values[i].bytes) << i;
            EXPECT_EQ(read->text, values[i].text) << i;
            ASSERT_EQ(read->elements.size(), values[i].elements.size()) << i;
            for (size_t e = 0; e < read->elements.size(); ++e) {
                EXPECT_EQ(read->elements[e].bytes, values[i].elements[e].bytes) << i;
            }
        }
    }
}

// A section laid out by hand: a header, then each property at its offset.
class SectionBuilder {
public:
    explicit SectionBuilder(const FormatId& id) : m_id(id) {}

    // Takes the value as raw bytes, type tag and any padding included, and checks nothing, so
    // malformed properties can be added. The order of calls is the order in the section.
    SectionBuilder& Add(u32 id, const Bytes& value) {
        m_properties.emplace_back(id, value);
        return *this;
    }

    // The bias is added to the offset of the first property alone, which can push it out of the
    // section while the others keep their true offsets.
    Bytes Stream(u32 propertyOffsetBias = 0) const {
        Bytes section;
        ByteWriter out(section);
        out.U32(0).U32(static_cast<u32>(m_properties.size()));
        // Offsets count from the start of the section: 8 bytes for size and count, then 8 for each
        // pair of id and offset. With two properties the first value lies at 24.
        u32 offset = 8 + 8 * static_cast<u32>(m_properties.size());
        for (const auto& [id, value] : m_properties) {
            out.U32(id).U32(offset + propertyOffsetBias);
            offset += static_cast<u32>(value.size());
            propertyOffsetBias = 0;
        }
        for (const auto& property : m_properties) out.Append(property.second);
        // The size is known only after the values are written, and it includes its own four bytes.
        out.Patch(0, le32(static_cast<u32>(section.size())));
        Bytes stream;
        // The fields up to the section count take 28 bytes; the 16-byte id and the section's
        // offset bring the header to 48, where the section starts.
        ByteWriter(stream).U16(0xFFFE).U16(0).U32(0x20006).Zeros(16).U32(1).Write(m_id).U32(48).Append(section);
        return stream;
    }

private:
    FormatId m_id;
    Vector<std::pair<u32, Bytes>> m_properties;
};

TEST(PropertySet, ReadsUnicodeSetsWithDictionaryVectorsAndTimes) {
    // Property 1 holds 0x04B0, code page 1200, so the dictionary's lengths count UTF-16 characters
    // with the terminator: "Ab" has 3. Property 6 is a vector of variants, in which each element
    // brings its own type tag.
    const Bytes stream = SectionBuilder(kUserDefinedProperties)
                             .Add(1, Hex("02 00 00 00 B0 04 00 00"))
                             // Two names, each padded to four bytes: "Ab" (id 5) and "C" (id 6).
                             .Add(0, Hex("02000000 05000000 03000000 4100 6200 0000 0000"
                                         "06000000 02000000 4300 0000"))
                             .Add(5, Hex("1F 00 00 00 03 00 00 00 48 00 69 00 00 00 00 00"))
                             .Add(6, Hex("0C 10 00 00 02 00 00 00  03 00 00 00 07 00 00 00"
                                         "1E 00 00 00 04 00 00 00 78 00 00 00"))
                             .Add(7, Hex("40 00 00 00 00 80 3E D5 DE B1 9D 01"))
                             .Stream();
    const auto section = ParsePropertySection(stream, kUserDefinedProperties);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->CodePage(), kCodePageUtf16);
    ASSERT_EQ(section->Names().size(), 2u);
    EXPECT_EQ(section->FindNamed("Ab")->text, u"Hi");
    const PropertyValue* vector = section->FindNamed("C");
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector->type, static_cast<VarType>(0x100C));
    ASSERT_EQ(vector->elements.size(), 2u);
    EXPECT_EQ(vector->elements[0].number, 7u);
    // The stored length of 4 bytes covers "x" and a two-byte terminator. Only the terminator is
    // cut off; the single zero byte belongs to the character.
    EXPECT_EQ(vector->elements[1].bytes, Hex("78 00"));
    EXPECT_EQ(section->Find(7)->number, 0x019DB1DED53E8000u);
}

// Word's heading pairs: a vector of variants, a string and a count, with no padding between them.
TEST(PropertySet, VectorElementsFollowEachOtherUnpadded) {
    // The string ends 22 bytes into the property, so the type tag of the count starts off a
    // four-byte boundary. Skipping to the next boundary would lose its first two bytes.
    const Bytes stream = SectionBuilder(kDocSummaryInformation)
                             .Add(1, Hex("02 00 00 00 E4 04 00 00"))
                             .Add(12, Hex("0C 10 00 00 02 00 00 00 1E 00 00 00 06 00 00 00 54 69 74 6C 65 00"
                                          "03 00 00 00 01 00 00 00 00 00"))
                             .Stream();
    const auto section = ParsePropertySection(stream, kDocSummaryInformation);
    ASSERT_TRUE(section.has_value());
    const PropertyValue* pairs = section->Find(12);
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->elements.size(), 2u);
    EXPECT_EQ(pairs->elements[0].bytes, Text("Title"));
    EXPECT_EQ(pairs->elements[1].type, VarType::kI4);
    EXPECT_EQ(pairs->elements[1].number, 1u);

    // Writing the parsed vector again shows that the writer leaves out the padding as well, since
    // the second element would otherwise be misread.
    PropertySetWriter writer(1252);
    writer.Section(kDocSummaryInformation).Set(12, *pairs);
    const auto again = ParsePropertySection(writer.Serialise(), kDocSummaryInformation);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Find(12)->elements[1].number, 1u);
    EXPECT_EQ(again->Find(12)->elements[0].bytes, Text("Title"));
}

// A property whose offset or length leaves the section is dropped; the rest of the section stays.
TEST(PropertySet, DamagedPropertiesAreLeftOutAndDamagedSetsAreNone) {
    // Property 2 claims 0x7FFFFFFF bytes and has one; 5 has an unknown type; 7 is a vector of
    // 65535 empty elements, which take no space, so the data sets no limit to their count.
    // Property 6 promises three numbers and has two; it stands last so that no following value can
    // serve as the third.
    const SectionBuilder builder = SectionBuilder(kSummaryInformation)
                                       .Add(2, Hex("1E 00 00 00 FF FF FF 7F 41"))
                                       .Add(3, Hex("03 00 00 00 2A 00 00 00"))
                                       .Add(4, Hex("41 00 00 00 05 00 00 00 01 02 03 04 05 00 00 00"))
                                       .Add(5, Hex("99 00 00 00"))
                                       .Add(7, Hex("00 10 00 00 FF FF 00 00"))
                                       .Add(6, Hex("03 10 00 00 03 00 00 00 01 00 00 00 02 00 00 00"));
    const auto section = ParsePropertySection(builder.Stream(), kSummaryInformation);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->Find(2), nullptr);
    EXPECT_EQ(section->Find(3)->number, 42u);
    EXPECT_EQ(section->Find(4)->bytes, Hex("01 02 03 04 05"));
    EXPECT_EQ(section->Find(5), nullptr);
    EXPECT_EQ(section->Find(6), nullptr);
    EXPECT_EQ(section->Find(7), nullptr);

    // Both vectors hold all the bytes they announce, so the count alone decides: 65536 elements
    // are taken, one more is refused.
    for (const u32 length : {u32{1} << 16, (u32{1} << 16) + 1}) {
        Bytes vector = Hex("11 10 00 00");
        ByteWriter(vector).U32(length).Zeros(length);
        const auto bytes =
            ParsePropertySection(SectionBuilder(kSummaryInformation).Add(2, vector).Stream(), kSummaryInformation);
        EXPECT_EQ(bytes->Find(2) != nullptr, length == u32{1} << 16) << length;
    }
    // No property 1 was added, so there is no code page to report.
    EXPECT_EQ(section->CodePage(), 0);
    EXPECT_EQ(ParsePropertySection(builder.Stream(1000), kSummaryInformation)->Find(2), nullptr);

    Bytes stream = builder.Stream();
    // Forty bytes end inside the 48-byte header.
    EXPECT_FALSE(ParsePropertySection(ByteSpan(stream).first(40), kSummaryInformation).has_value());
    stream[0] = 0;
    EXPECT_FALSE(ParsePropertySection(stream, kSummaryInformation).has_value());
}

// Every byte of a written set changed in turn: the set reads, or is none, and never reads past its bytes.
TEST(PropertySet, SurvivesEveryByteCorrupted) {
    PropertySetWriter writer(kCodePageUtf16);
    PropertySectionWriter& user = writer.Section(kUserDefinedProperties);
    // The name is given as bytes in the set's code page, two per character. The explicit length is
    // needed because a plain literal would end at its first zero; FindNamed below takes the same
    // name as "AB".
    user.SetNamed(std::string_view("A\0B\0", 4), PropertyValue::Blob(Hex("01 02 03")));
    PropertyValue vector;
    vector.type = static_cast<VarType>(0x100C);
    vector.elements = {PropertyValue::Wide(u"x"), PropertyValue::Integer(VarType::kI2, 7)};
    user.Set(9, vector);
    const Bytes sound = writer.Serialise();
    ASSERT_EQ(ParsePropertySection(sound, kUserDefinedProperties)->Properties().size(), 3u);
    ASSERT_EQ(ParsePropertySection(sound, kUserDefinedProperties)->FindNamed("AB")->bytes, Hex("01 02 03"));
    for (size_t at = 0; at < sound.size(); ++at) {
        // 0x7F and 0xFF make a length or offset huge when they land in its top byte. The outcome
        // is not compared, as a changed byte may leave the set readable or not.
        for (const u8 value : {u8{0x00}, u8{0x7F}, u8{0xFF}}) {
            Bytes stream = sound;
            stream[at] = value;
            if (const auto section = ParsePropertySection(stream, kUserDefinedProperties)) section->Properties();
        }
    }
}

TEST(PropertySet, ByteSwappedIdsAreFoundUnderTheUsualNames) {
    const FormatId swapped = kSummaryInformation.ByteSwapped();
    // The first three fields have their bytes reversed, while the last eight bytes keep their
    // order.
    EXPECT_EQ(swapped, FormatId::Of(0xE0859FF2, 0xF94F, 0x6810, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}));
    CompoundFileWriter file;
    const Bytes set = SectionBuilder(swapped).Add(2, Hex("1E 00 00 00 02 00 00 00 41 00")).Stream();
    ASSERT_TRUE(file.Root().CreateStream(u"\005SummaryInformation")->Write(set));
    const Bytes bytes = file.Serialise();
    const Storage root = OpenCompoundFile(bytes);
    // The stream has the usual name, but the id inside is the swapped one, so asking for the usual
    // id gives none.
    EXPECT_FALSE(ReadPropertySet(root, kSummaryInformation).has_value());
    const auto found = ReadPropertySet(root, swapped);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Find(2)->bytes, Text("A"));
}

// [MS-OLEPS] 2.25: a well-known set by its name, any other by its id in base 32 behind the same first character.
TEST(PropertySet, StreamsAreNamedAfterTheirSets) {
    EXPECT_EQ(PropertySetStreamName(kSummaryInformation), u"\005SummaryInformation");
    EXPECT_EQ(PropertySetStreamName(kUserDefinedProperties), u"\005DocumentSummaryInformation");
    const WString other = PropertySetStreamName(FormatId{});
    // 128 bits at five per character need 26 characters, since 25 would hold only 125.
    EXPECT_EQ(other, WString(u"\005") + WString(26, u'a'));
}

}  // namespace
}  // namespace pvword::test

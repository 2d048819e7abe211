/*
 * Writes document property sets into a compound file in memory and checks what
 * ReadDocumentPropertySets makes of them. A test fills the sections of SetFixture's two writers,
 * and Read then serialises them, stores each as a stream and reads the file back. The cases cover
 * code pages, the marks of the writing program, byte-swapped ids and values of the wrong type.
 */
#include "reader/content/property_sets.h"

#include <gtest/gtest.h>

#include "platform/storage/property_set_writer.h"

namespace pvword::test {
namespace {

// A compound file holding the sets as the writer would store them, read back as a storage.
struct SetFixture {
    explicit SetFixture(u16 codePage = 1252) : summary(codePage), user(codePage) {}

    // Can be called again with other arguments: each call builds a new file from the same writers
    // and replaces image.
    DocumentPropertySets Read(u16 nFib = 193, bool swapped = false) {
        CompoundFileWriter file;
        WriterStorage root = file.Root();
        for (PropertySetWriter* set : {&summary, &user}) {
            Bytes bytes = set->Serialise();
            // A set that serialises to nothing gets no stream, so tests can leave either one
            // unfilled.
            if (bytes.empty()) continue;
            WString name = set->StreamName();
            // Swapping affects the ids inside the set only; the streams keep their usual names so
            // that the reader finds them.
            if (swapped) name = set == &summary ? u"\x05SummaryInformation" : u"\x05DocumentSummaryInformation";
            root.CreateStream(name)->Write(bytes);
        }
        image = file.Serialise();
        return ReadDocumentPropertySets(OpenCompoundFile(image), nFib);
    }

    PropertySetWriter summary;
    PropertySetWriter user;
    Bytes image;
};

TEST(PropertySets, TitleInTheSetsCodePageAndTheWritersMarks) {
    SetFixture fixture(1251);
    PropertySectionWriter& summary = fixture.summary.Section(kSummaryInformation);
    summary.Set(kCodePageProperty, PropertyValue::Integer(VarType::kI2, 1251));
    const u8 cyrillic[] = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2};  // "Привет"
    summary.Set(2, PropertyValue::Narrow(cyrillic));
    const u8 application[] = "PV_WORD 1.0.250.7";
    // The text has 17 characters; first(17) leaves out the literal's closing zero.
    summary.Set(18, PropertyValue::Narrow(ByteSpan(application).first(17)));
    PropertySectionWriter& user = fixture.user.Section(kUserDefinedProperties);
    const char16_t base[] = u"http://example.com/docs/";
    user.SetNamed("_PID_LINKBASE", PropertyValue::Blob(BytesOf(WStringView(base))));
    // The value needs more than 16 bits, so a reader that narrowed it would fail here.
    user.SetNamed("PVW Options", PropertyValue::Integer(VarType::kI4, 0x12345));

    const DocumentPropertySets sets = fixture.Read();
    EXPECT_EQ(sets.title, u"Привет");
    EXPECT_TRUE(sets.ownWriter);
    EXPECT_EQ(sets.version, (std::array<u32, 4>{1, 0, 250, 7}));
    EXPECT_TRUE(sets.oldWriter);
    EXPECT_EQ(sets.linkBase, base);
    EXPECT_EQ(sets.options, 0x12345u);
}

// Text after the fourth number is allowed, but a missing number or an empty place between dots
// voids the whole version.
TEST(PropertySets, WriterVersionsMustHaveFourDottedNumbers) {
    struct Case {
        WStringView text;
        std::optional<std::array<u32, 4>> version;
    } cases[] = {
        {u"1.0.300.0", std::array<u32, 4>{1, 0, 300, 0}},
        {u"2.5.299.12 beta", std::array<u32, 4>{2, 5, 299, 12}},
        {u"1.0.300", std::nullopt},
        {u"1..300.0", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& test : cases) EXPECT_EQ(ParseWriterVersion(test.text), test.version);
}

TEST(PropertySets, OldDocumentsMayStoreSwappedIdsAndBadValuesAreLeftOut) {
    SetFixture fixture;
    PropertySectionWriter& summary = fixture.summary.Section(kSummaryInformation.ByteSwapped());
    summary.Set(2, PropertyValue::Wide(u"Old title"));
    EXPECT_EQ(fixture.Read(104, true).title, u"Old title");
    EXPECT_EQ(fixture.Read(193, true).title, u"");  // only Word 6/95 documents are read that way

    SetFixture odd;
    // A title stored as an integer and a link base of one byte, half a UTF-16 unit, are both read
    // as empty instead of failing the whole read.
    odd.summary.Section(kSummaryInformation).Set(2, PropertyValue::Integer(VarType::kI4, 5));
    odd.user.Section(kUserDefinedProperties).SetNamed("_PID_LINKBASE", PropertyValue::Blob(Bytes{'x'}));
    const DocumentPropertySets sets = odd.Read();
    EXPECT_TRUE(sets.title.empty());
    EXPECT_TRUE(sets.linkBase.empty());
    EXPECT_FALSE(sets.ownWriter);
}

}  // namespace
}  // namespace pvword::test

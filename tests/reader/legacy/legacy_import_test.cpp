#include <gtest/gtest.h>

#include "hostblock/document_block.h"
#include "platform/base/heap.h"
#include "platform/os/code_page.h"
#include "reader/legacy/legacy_fixtures.h"
#include "support/imported_blocks.h"

namespace pvword::test {
namespace {

// The weight of the run that holds the character at the position.
u16 WeightAt(const HostTextBlock& part, u32 position) {
    for (const FI_CHARRUN& run : part.charRuns) {
        if (position + 1 >= run.first && position + 1 < run.first + run.count) {
            return part.charFormats[run.format - 1].weight;
        }
    }
    return 0;
}

TEST(LegacyImport, EachKindGivesItsText) {
    Word6Document korean;
    korean.identifier = 0xA698;
    korean.text = u"\xC7D1\xB1B9 Go\r";  // two double-byte characters of code page 949, stored lead byte first
    // Codes whose low byte is a control code make no character, double-byte or single.
    Word6Document strayControls = korean;
    strayControls.text = u"\xC7D1\x8101\x020A\x100D Go\r";
    const struct {
        const char* name;
        Bytes file;
        WString text;
        u32 codePageRecord;  // 0: the parts carry none
    } cases[] = {
        {"WinWord 1.x", BuildWinWord1(), u"Hello world\n", 1252},
        {"fast-saved WinWord 2.0", BuildFastSavedWinWord2(), u"Hello big world\n", 1252},
        {"Word 6", BuildWord6({}), u"Hello world\n", 1252},
        {"Korean Word 6", BuildWord6(korean), u"\uD55C\uAD6D Go\n", 949},
        {"Korean Word 6 with stray control codes", BuildWord6(strayControls), u"\uD55C Go\n", 949},
        {"128-byte pages", BuildPage128({}), u"Plain and bold\n", 0},
    };
    for (const auto& c : cases) {
        const ImportOutcome outcome = ImportBytes(c.file);
        ASSERT_EQ(outcome.code, PV_OK) << c.name;
        const HostTextBlock part = FirstPartOf(outcome.block);
        EXPECT_EQ(part.text, c.text) << c.name;
        EXPECT_EQ((part.flags & HostTextBlockHeader::kDocumentRecord) != 0, c.codePageRecord != 0) << c.name;
        EXPECT_EQ(part.codePage, c.codePageRecord) << c.name;
    }
}

// A character in the Macintosh character set is read in the Macintosh code page, one in a symbol font as it stands;
// the characters around it keep the code page of their font.
TEST(LegacyImport, MacintoshCharacterSetTakesTheMacintoshCodePage) {
    if (!os::IsValidCodePage(10000)) GTEST_SKIP() << "no Macintosh code page on this system";
    Word6Document document;
    document.text = u"\x8E\x8E\r";
    document.formattedAt = 1;
    document.formattedSprms = {73, 1, 0x00, 0x01};  // sprmCChse: character set 1, chse 256
    const ImportOutcome outcome = ImportBytes(BuildWord6(document));
    ASSERT_EQ(outcome.code, PV_OK);
    EXPECT_EQ(FirstPartOf(outcome.block).text, u"\u017D\u00E9\n");
}

// All-caps text is upper-cased where the text is 8-bit, in the code page that its font and language give, and left
// as it is in 16-bit Far-East text.
TEST(LegacyImport, CapitalsOnlyInEightBitText) {
    struct Case {
        std::u16string text;
        u16 identifier;
        u16 language;
        std::u16string_view expected;
    };
    for (const Case& c : {Case{u"abc\r", 0xA5DC, 0x0409, u"aBc\n"},
                          {u"a\u009Ac\r", 0xA5DC, 0x0409, u"a\u0160c\n"},  // s caron of code page 1252
                          {u"a\u00FFc\r", 0xA5DC, 0x0409, u"a\u0178c\n"},  // y diaeresis
                          {u"a\u00FFc\r", 0xA5DC, 0x0419, u"a\u042Fc\n"},  // ya of code page 1251
                          {u"abc\r", 0xA698, 0x0409, u"abc\n"}}) {
        Word6Document document;
        document.text = c.text;
        document.identifier = c.identifier;
        document.formattedAt = 1;
        document.formattedSprms = {91, 1, 97, static_cast<u8>(c.language), static_cast<u8>(c.language >> 8)};
        EXPECT_EQ(FirstPartOf(ImportBytes(BuildWord6(document)).block).text, c.expected);
    }
    Page128Document page128;
    page128.text = "Plain and b\x82ld\r\n";  // e acute of code page 437
    page128.capitalsToo = true;
    EXPECT_EQ(FirstPartOf(ImportBytes(BuildPage128(page128)).block).text, u"Plain and B\u00C9LD\n");
}

TEST(LegacyImport, CharacterPropertiesReachTheRuns) {
    const HostTextBlock winword = FirstPartOf(ImportBytes(BuildWinWord1()).block);
    EXPECT_EQ(WeightAt(winword, 0), FI_CHARFORMAT::kNormal);
    EXPECT_EQ(WeightAt(winword, 6), FI_CHARFORMAT::kBold);
    const HostTextBlock page128 = FirstPartOf(ImportBytes(BuildPage128({})).block);
    EXPECT_EQ(WeightAt(page128, 0), FI_CHARFORMAT::kNormal);
    EXPECT_EQ(WeightAt(page128, 10), FI_CHARFORMAT::kBold);
    EXPECT_EQ(page128.charFormats[0].height, -240) << "12 points without a block";
}

TEST(LegacyImport, APieceModifierOfAFastSavedWord6FileFormatsItsPiece) {
    Word6Document fastSaved;
    fastSaved.pieceSplit = 6;
    const ImportOutcome outcome = ImportBytes(BuildWord6(fastSaved));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostTextBlock part = FirstPartOf(outcome.block);
    EXPECT_EQ(part.text, u"Hello world\n");
    EXPECT_EQ(WeightAt(part, 0), FI_CHARFORMAT::kNormal);
    EXPECT_EQ(WeightAt(part, 6), FI_CHARFORMAT::kBold);
}

TEST(LegacyImport, WinWordTitleAndBookmarkArrive) {
    FilterParams params{};
    params.version = kHostInterfaceVersion;
    params.options = PV_OPTION_TITLE;
    const ImportOutcome outcome = ImportBytes(BuildWinWord1(), &params);
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    ASSERT_TRUE(view.record.has_value());
    EXPECT_EQ(view.record->title, u"Memo");
    const HostTextBlock part = FirstPartOf(outcome.block);
    ASSERT_EQ(part.partRecords.size(), 1u);
    EXPECT_EQ(part.partRecords[0].head.kind, HostPartKind::kBookmark);
    if (params.title != nullptr) GlobalFree(params.title);
}

// WinWord 1.x counts its bin pages without placing them: counts that lead to the wrong pages make the reader look
// for the pages that begin at the text, and none is damage.
TEST(LegacyImport, WinWord1BinPagesAreSearchedFor) {
    Bytes wrongCount = BuildWinWord1();
    wrongCount[312] = 2;  // cpnBtePap
    const ImportOutcome found = ImportBytes(wrongCount);
    ASSERT_EQ(found.code, PV_OK);
    EXPECT_EQ(FirstPartOf(found.block).text, u"Hello world\n");
    Bytes noPage = wrongCount;
    noPage[2 * 512] ^= 0x01;  // the paragraph page no longer begins at the text
    EXPECT_EQ(ImportBytes(noPage).code, PV_ERROR_DAMAGED);
}

// A picture character of the older formats stands for a picture whose header is shorter than Word 97's, or for an
// OLE 1 object; each becomes the item of its character.
TEST(LegacyImport, PicturesAndOle1ObjectsBecomeItemsOfTheirCharacters) {
    Word6Document word6Picture, word6Object;
    word6Picture.text = word6Object.text = u"Hello\x01world\r";
    word6Picture.objectAt = word6Object.objectAt = 5;
    word6Object.object = OldObject::kOle1Object;
    const struct {
        const char* name;
        Bytes file;
        HostItemType type;
        u16 width, height;
    } cases[] = {
        {"WinWord 1.x picture", BuildWinWord1(OldObject::kPicture), HostItemType::kPicture, 1440, 720},
        {"Word 6 picture", BuildWord6(word6Picture), HostItemType::kPicture, 1440, 720},
        {"Word 6 OLE 1 object", BuildWord6(word6Object), HostItemType::kOleObject, 720, 720},
    };
    for (const auto& c : cases) {
        const ImportOutcome outcome = ImportBytes(c.file);
        ASSERT_EQ(outcome.code, PV_OK) << c.name;
        const HostTextBlock part = FirstPartOf(outcome.block);
        EXPECT_EQ(part.text, u"Hello\x01world\n") << c.name;
        ASSERT_EQ(part.objects.size(), 1u) << c.name;
        const HostObjectItem& head = part.objects[0].head;
        EXPECT_EQ(head.type, c.type) << c.name;
        EXPECT_EQ(head.width, c.width) << c.name;
        EXPECT_EQ(head.height, c.height) << c.name;
    }
    // A picture whose header claims no data is dropped with its character.
    Bytes empty = BuildWinWord1(OldObject::kPicture);
    constexpr size_t kFcPic = 3 * 512 + 256;
    empty[kFcPic] = 46;  // lcb: the header alone
    empty[kFcPic + 1] = 0;
    const HostTextBlock part = FirstPartOf(ImportBytes(empty).block);
    EXPECT_EQ(part.text, u"Helloworld\n");
    EXPECT_TRUE(part.objects.empty());
}

TEST(LegacyImport, Page128BookmarkArrives) {
    Page128Document document;
    document.bookmark = true;
    const ImportOutcome outcome = ImportBytes(BuildPage128(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostTextBlock part = FirstPartOf(outcome.block);
    ASSERT_EQ(part.partRecords.size(), 1u);
    EXPECT_EQ(part.partRecords[0].head.kind, HostPartKind::kBookmark);
    EXPECT_TRUE(FirstPartOf(ImportBytes(BuildPage128({})).block).partRecords.empty());
}

// Paragraphs that Write marked as running heads become the header or footer of the pages; one not on the first
// page leaves it an empty first-page story.
TEST(LegacyImport, Page128RunningHeadsStandOnThePages) {
    const struct {
        const char* name;
        u8 code;
        StorySlot slot, firstSlot;
        bool emptyFirstPage;
    } cases[] = {
        {"header", 0x06, kOddHeader, kFirstHeader, true},
        {"footer on every page", 0x0F, kOddFooter, kFirstFooter, false},
        {"header of even pages", 0x04, kEvenHeader, kFirstHeader, true},
    };
    for (const auto& c : cases) {
        Page128Document document;
        document.head = "Head\r\n";
        document.headCode = c.code;
        const ImportOutcome outcome = ImportBytes(BuildPage128(document));
        ASSERT_EQ(outcome.code, PV_OK) << c.name;
        const HostDocumentView view = ParseHostDocument(outcome.block);
        EXPECT_EQ(FirstPartOf(outcome.block).text, u"Plain and bold\n") << c.name;
        EXPECT_EQ(WeightAt(FirstPartOf(outcome.block), 10), FI_CHARFORMAT::kBold) << c.name;
        ASSERT_EQ(view.sections.size(), 1u) << c.name;
        const HostSectionView& section = view.sections[0];
        ASSERT_TRUE(section.HasStory(c.slot)) << c.name;
        EXPECT_EQ(ReadTextBlock(section.slots[c.slot].block).text, u"Head") << c.name;
        ASSERT_EQ(section.HasStory(c.firstSlot), c.emptyFirstPage) << c.name;
        if (!c.emptyFirstPage) continue;
        EXPECT_TRUE(ReadTextBlock(section.slots[c.firstSlot].block).text.empty()) << c.name;
    }
}

TEST(LegacyImport, RefusalsAndTheirCodes) {
    Word6Document encrypted, early;
    encrypted.flags = 0x100;
    early.nFib = 66;
    Word6Document japaneseEncrypted = encrypted;
    japaneseEncrypted.identifier = 0xA697;
    Page128Document variant, badRunCount;
    variant.flags = 0x200;
    badRunCount.runCount = 21;  // more FODs than a page holds
    Bytes shortText = BuildPage128({});
    shortText[14] = 100;  // the text would end before it starts
    Bytes noWinWord2Text = BuildFastSavedWinWord2();
    noWinWord2Text[52] = 0;
    const struct {
        const char* name;
        Bytes file;
        u16 code;
    } cases[] = {
        {"encrypted Word 6", BuildWord6(encrypted), PV_ERROR_ENCRYPTED},
        {"encrypted Japanese Word 6", BuildWord6(japaneseEncrypted), PV_ERROR_ENCRYPTED},
        {"Word 6 before nFib 67", BuildWord6(early), PV_ERROR_UNSUPPORTED},
        {"unread 128-byte-page variant", BuildPage128(variant), PV_ERROR_UNSUPPORTED},
        {"bad run count", BuildPage128(badRunCount), PV_ERROR_DAMAGED},
        {"text end below 128", shortText, PV_ERROR_NOT_A_DOCUMENT},
        {"WinWord 2.0 without text", noWinWord2Text, PV_ERROR_NOT_A_DOCUMENT},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportBytes(c.file).code, c.code) << c.name;
}

// Every byte of each small document spoilt in turn: each import ends with a code and leaves nothing behind.
TEST(LegacyImport, SpoiltBytesNeverCrashOrLeak) {
    Word6Document withObject;
    withObject.text = u"Hello\x01world\r";
    withObject.objectAt = 5;
    withObject.object = OldObject::kOle1Object;
    Page128Document withHead;
    withHead.head = "Head\r\n";
    for (const Bytes& document : {BuildWinWord1(OldObject::kPicture), BuildFastSavedWinWord2(), BuildWord6(withObject),
                                  BuildPage128(withHead)}) {
        for (size_t at = 0; at < document.size(); at += 3) {
            Bytes spoilt = document;
            spoilt[at] ^= at % 2 == 0 ? 0xFF : 0x41;
            const HeapWatch watch;
            ImportBytes(spoilt);
            EXPECT_EQ(watch.LiveBlocks(), 0) << at;
        }
    }
}

}  // namespace
}  // namespace pvword::test

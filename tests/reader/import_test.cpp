/*
 * Builds Word documents in memory, runs each through ImportDocument, and checks the returned code,
 * the slot and the contents of the block. Three helpers hand the document over as a global block,
 * a file descriptor or a bare pointer, and all go through Import, which puts the interface version
 * into the slot before the call and takes the finished block out of it afterwards. The tests then
 * parse that block into parts, sections and runs. Positions in the block count from 1, and so do
 * the format numbers in its runs. The last tests cover damaged, foreign and unusual input.
 */
#include "reader/import.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "common/metafile.h"
#include "common/msdoc/picture_records.h"
#include "hostblock/document_block.h"
#include "hostblock/text_block.h"
#include "platform/base/byte_writer.h"
#include "platform/base/heap.h"
#include "reader/support/import_runs.h"
#include "reader/support/word97_document.h"
#include "support/bytes.h"
#include "support/imported_blocks.h"

namespace pvword::test {
namespace {

// What one import gave: the code and, on success, the block's bytes.
struct Outcome {
    u16 code = 0;
    // In and out: it carries the interface version into the call and holds whatever the call left
    // there afterwards, which is 0 for the refusals checked below.
    u64 slot = 0;
    Bytes block;
};

// A caller gives one source and leaves the other two as null or PV_NO_FILE.
Outcome Import(HGLOBAL document, intptr_t file, const void* memory, FilterParams* params = nullptr,
               u16 version = kHostInterfaceVersion) {
    Outcome outcome;
    // The version has to be in the slot before the call, because the import reads it from there
    // and then overwrites it.
    outcome.slot = version;
    outcome.code = ImportDocument(document, file, memory, &outcome.slot, params, 0);
    outcome.block = TakeImportedBlock(outcome.slot);
    return outcome;
}

Outcome FromGlobal(ByteSpan bytes, FilterParams* params = nullptr, u16 version = kHostInterfaceVersion) {
    HGLOBAL block = GlobalCopy(bytes);
    Outcome outcome = Import(block, PV_NO_FILE, nullptr, params, version);
    // The lock count has to be read before the block is freed. It is an EXPECT, so the block is
    // still freed when the check fails.
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "the caller's block is left unlocked";
    GlobalFree(block);
    return outcome;
}

Outcome FromFile(ByteSpan bytes) {
    FILE* file = std::tmpfile();
    std::fputs("prefix", file);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // The import reads through the descriptor and does not see stdio's buffer, so the bytes have
    // to be flushed first.
    std::fflush(file);
    lseek(fileno(file), 6, SEEK_SET);  // the document begins at the descriptor's position
    Outcome outcome = Import(nullptr, fileno(file), nullptr);
    std::fclose(file);
    return outcome;
}

// The bytes end where readable memory ends, as a host's mapped file would.
Outcome FromMemory(ByteSpan bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds the size up to whole pages: with 4096-byte pages, 5000 bytes give 9095 / 4096 = 2
    // pages, so 8192 bytes of room.
    const size_t room = (bytes.size() + page - 1) / page * page;
    auto* const mapping =
        static_cast<u8*>(mmap(nullptr, room + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // The page after the room is made unreadable, so a read of even one byte past the document
    // faults instead of passing unnoticed.
    mprotect(mapping + room, page, PROT_NONE);
    // Places the document against the guard page: in the example it starts 8192 - 5000 = 3192
    // bytes into the mapping.
    u8* const start = mapping + room - bytes.size();
    std::copy(bytes.begin(), bytes.end(), start);
    Outcome outcome = Import(nullptr, PV_NO_FILE, start);
    munmap(mapping, room + page);
    return outcome;
}

// The first main part of the document, which must be read without error.
HostTextBlock MainPartOf(const Word97Document& document) {
    const Outcome outcome = FromGlobal(BuildWord97(document));
    EXPECT_EQ(outcome.code, PV_OK);
    // A refused import has no block to parse, so an empty part is returned, and the failed check
    // above has already recorded the reason.
    return outcome.code == PV_OK ? FirstPartOf(outcome.block) : HostTextBlock{};
}

TEST(Import, TheThreeWaysOfHandingInADocumentGiveTheSameBlock) {
    const Bytes document = BuildWord97({});
    FilterParams params{};
    // The parameter block carries a version of its own, and the import refuses the whole call if
    // it is too old.
    params.version = kHostInterfaceVersion;
    const Outcome global = FromGlobal(document, &params);
    ASSERT_EQ(global.code, PV_OK);
    EXPECT_EQ(params.pageWidth, 11906u);
    EXPECT_EQ(params.pageHeight, 16838u);
    const Outcome file = FromFile(document);
    const Outcome memory = FromMemory(document);
    ASSERT_EQ(file.code, PV_OK);
    ASSERT_EQ(memory.code, PV_OK);
    // The blocks are compared byte for byte, so nothing in them may depend on how the document was
    // handed in.
    EXPECT_EQ(file.block, global.block);
    EXPECT_EQ(memory.block, global.block);

    const HostTextBlock part = FirstPartOf(global.block);
    EXPECT_EQ(part.text, u"Hello bold world\nSecond line\n");
    ASSERT_EQ(part.charRuns.size(), 3u);
    // "Hello " takes positions 1 to 6, so the bold word starts at 7 and runs for its 4 letters.
    EXPECT_EQ(part.charRuns[1].first, 7);
    EXPECT_EQ(part.charRuns[1].count, 4);
    // Format numbers count from 1, so 1 is subtracted to index the format table.
    EXPECT_EQ(part.charFormats[part.charRuns[1].format - 1].weight, FI_CHARFORMAT::kBold);
    EXPECT_EQ(part.charFormats[part.charRuns[0].format - 1].weight, FI_CHARFORMAT::kNormal);
    ASSERT_EQ(part.paraRuns.size(), 3u);  // the two paragraphs and the terminator's
    // The alignment is packed into the paragraph format's flags with other settings, so it is
    // extracted before it is compared.
    const auto alignment = [&](size_t run) {
        return FI_PARAFORMAT::kAlignment.Of(part.paraFormats[part.paraRuns[run].format - 1].flags);
    };
    EXPECT_EQ(alignment(0), FI_PARAFORMAT::kLeft);
    EXPECT_EQ(alignment(1), FI_PARAFORMAT::kCentred);
    ASSERT_EQ(part.sectionRuns.size(), 1u);
    // The text has 17 + 12 = 29 characters, so the section run stands at 30, one past the last of
    // them.
    EXPECT_EQ(part.sectionRuns[0].position, part.text.size() + 1);
}

// A large document's stream lies in several pieces of the file. Read in pieces, the text (in one load and in two),
// the formatted disk pages, the section's properties and a compressed piece give what they give in one piece.
TEST(Import, ADocumentStreamInPiecesReadsAsInOnePiece) {
    Word97Document withHeader;
    withHeader.header = u"Odd header\r\r";
    Word97Document acrossSectors;
    // 3000 + 1 + 2000 + 1 = 5002 characters, with a bold run from 1000 to 2500 that begins and
    // ends inside the first paragraph.
    acrossSectors.text = WString(3000, u'a') + u"\r" + WString(2000, u'b') + u"\r";
    acrossSectors.runs = {{1000, 2500, kBold}};
    Word97Document twoLoads;
    // The surrogate pair takes code units 64998 and 64999, close to the limit of one load, and two
    // more characters follow it.
    twoLoads.text = WString(64998, u'a') + u"\U0001F600b\r";
    twoLoads.runs.clear();
    Word97Document twoPieces;
    twoPieces.secondPiece = u"Third line\r";
    for (const Word97Document& document : {Word97Document{}, withHeader, acrossSectors, twoLoads, twoPieces}) {
        const Outcome together = FromGlobal(BuildWord97(document));
        const Outcome inPieces = FromGlobal(BuildWord97InPieces(document));
        // Two refused imports would also compare equal, so the import in one piece has to succeed
        // before the blocks are compared.
        ASSERT_EQ(together.code, PV_OK);
        EXPECT_EQ(inPieces.code, PV_OK);
        EXPECT_EQ(inPieces.block, together.block) << document.text.size();
    }
}

TEST(Import, CompressedTextIsWidenedThroughCodePage1252) {
    Word97Document document;
    document.compressed = true;
    // Byte 0x80 is the euro sign in code page 1252, U+20AC. Plain zero extension would give the
    // control character U+0080 instead.
    document.text = u"Price \x80 5\r";
    EXPECT_EQ(MainPartOf(document).text, u"Price \u20AC 5\n");
}

TEST(Import, LongTextIsCutIntoPartsAtParagraphStarts) {
    Word97Document document;
    document.text.clear();
    // Each paragraph is 999 letters and its mark, so the document has 25 paragraphs of 1000
    // characters.
    for (int i = 0; i < 25; ++i) document.text += WString(999, u'a') + u'\r';
    // The default document has a run for its own bold word, which would otherwise format part of
    // this text.
    document.runs.clear();
    const Outcome outcome = FromGlobal(BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    // The first part takes ten whole paragraphs, 10000 characters, and the 15000 that remain fill
    // two more.
    ASSERT_EQ(view.parts.size(), 3u);
    CFTextBlock part;
    part.Parse(view.parts[0]);
    EXPECT_EQ(part.CharCount(), 10000u);
}

TEST(Import, RefusalsAndTheirCodes) {
    Word97Document encrypted;
    // Sets one more flag and keeps the default ones, so the document differs from a readable one
    // only in being marked as encrypted.
    encrypted.fibFlags |= 0x100;
    Word97Document noTable;
    noTable.withTableStream = false;
    Word97Document wrongTable;
    wrongTable.fibFlags = 0;  // names "0Table", which is not there
    const Bytes garbage(600, 0x41);
    const struct {
        Bytes input;
        u16 code;
    } cases[] = {
        {BuildWord97(encrypted), PV_ERROR_ENCRYPTED},       {BuildWord97(noTable), PV_ERROR_NOT_A_DOCUMENT},
        {BuildWord97(wrongTable), PV_ERROR_NOT_A_DOCUMENT}, {garbage, PV_ERROR_NOT_A_DOCUMENT},
        {Bytes(4, 0xD0), PV_ERROR_NOT_A_DOCUMENT},
    };
    for (const auto& c : cases) {
        const Outcome outcome = FromGlobal(c.input);
        EXPECT_EQ(outcome.code, c.code);
        // A refusal has to clear the slot, or the host would take the version number it passed in
        // for a block handle.
        EXPECT_EQ(outcome.slot, 0u);
    }
    // With no source at all there is nothing to read from, which is a read error. A file with
    // nothing left in it, as below, is read and found not to be a document.
    EXPECT_EQ(Import(nullptr, PV_NO_FILE, nullptr).code, PV_ERROR_READ);
    FILE* atEnd = std::tmpfile();
    std::fputs("nothing after this", atEnd);
    // After the flush the descriptor stands at the end of the file, so the import finds zero bytes
    // there.
    std::fflush(atEnd);
    EXPECT_EQ(Import(nullptr, fileno(atEnd), nullptr).code, PV_ERROR_NOT_A_DOCUMENT);
    std::fclose(atEnd);
    // The version in the slot need not equal the current one: 1700 is refused and 1900 accepted.
    EXPECT_EQ(FromGlobal(BuildWord97({}), nullptr, 1700).code, PV_ERROR_VERSION);
    EXPECT_EQ(FromGlobal(BuildWord97({}), nullptr, 1900).code, PV_OK);
    FilterParams old{};
    // Here the slot holds a good version, so the refusal can only come from the version in the
    // parameter block.
    old.version = 1700;
    EXPECT_EQ(FromGlobal(BuildWord97({}), &old).code, PV_ERROR_VERSION);
}

TEST(Import, EachFailedAllocationIsOutOfMemoryAndLeaksNothing) {
    HGLOBAL block = GlobalCopy(BuildWord97({}));
    ExpectEachFailedAllocationToFailCleanly([&](u64& slot) {
        // The import overwrites the slot, so every run of the lambda has to put the version back.
        slot = kHostInterfaceVersion;
        return ImportDocument(block, PV_NO_FILE, nullptr, &slot, nullptr, 0);
    });
    GlobalFree(block);
}

// Bytes of a small document spoilt one at a time: each import ends with a code and leaves nothing behind.
TEST(Import, SpoiltBytesNeverCrashOrLeak) {
    Word97Document shape;
    shape.text = u"One two\rThree\r";
    const Bytes document = BuildWord97(shape);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, document.size());
    u32 refused = 0;
    // The step is odd, so the offsets alternate between even and odd and both masks below get
    // used: 0 takes 0xFF, 5 takes 0x41, 10 takes 0xFF again.
    for (size_t at = 0; at < document.size(); at += 5) {
        auto* const bytes = static_cast<u8*>(GlobalLock(block));
        // The whole document is restored each time, so exactly one byte is wrong in each import.
        std::copy(document.begin(), document.end(), bytes);
        // 0xFF flips all eight bits and 0x41 flips two. Neither mask is zero, so the byte is
        // certain to change.
        bytes[at] ^= at % 2 == 0 ? 0xFF : 0x41;
        GlobalUnlock(block);
        u64 slot = kHostInterfaceVersion;
        u16 code = 0;
        {
            // The inner scope confines the watch to the import and its check. A returned block is
            // still held at that point and must not show up in the count.
            const HeapWatch watch;
            code = ImportDocument(block, PV_NO_FILE, nullptr, &slot, nullptr, 0);
            EXPECT_EQ(watch.LiveBlocks(), 0) << at;
        }
        refused += code != PV_OK;
        // Code and slot have to agree: a block is there exactly when the import succeeded.
        EXPECT_EQ(code != PV_OK, slot == 0) << at;
        // After a successful import the block belongs to the caller, so it is freed here, before
        // the next round reuses the name.
        GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot)));
    }
    GlobalFree(block);
    // Had every spoilt document been accepted, the refusal path would not have been exercised at
    // all.
    EXPECT_GT(refused, 0u);
}

TEST(Import, TheOddHeaderEndsAtItsLastReadMark) {
    Word97Document document;
    document.header = u"Page head\r\r";
    const Outcome outcome = FromGlobal(BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostSectionView section = ParseHostDocument(outcome.block).sections.at(0);
    // The slot's block is read on the next line, so the test has to stop here if the story is
    // missing.
    ASSERT_TRUE(section.HasStory(kOddHeader));
    // Both closing marks of the stored header are gone, not only the last one.
    EXPECT_EQ(ReadTextBlock(section.slots[kOddHeader].block).text, u"Page head");
    EXPECT_FALSE(section.HasStory(kOddFooter));
    EXPECT_EQ(FirstPartOf(outcome.block).text, u"Hello bold world\nSecond line\n")
        << "the header stays out of the body";
}

TEST(Import, DeletedTextHiddenTextAndFieldInstructionsStayOut) {
    Word97Document document;
    // "Keep " "gone " then a field: begin, instruction, separator, result, end.
    document.text =
        u"Keep gone \x13 PAGE \x14"
        u"7\x15 end\r";
    // Run ends are exclusive: 5 to 10 covers "gone ", and the single characters at 10, 17 and 19
    // are the field's begin, separator and end. The literal above is split because the escape
    // would otherwise take in the 7 as another hex digit.
    document.runs = {{5, 10, kDeleted}, {10, 11, kSpecial}, {17, 18, kSpecial}, {19, 20, kSpecial}};
    EXPECT_EQ(MainPartOf(document).text, u"Keep 7 end\n");
}

TEST(Import, AnEmptyMainStoryStillGivesOnePart) {
    Word97Document document;
    document.text.clear();
    document.runs.clear();
    const HostTextBlock part = MainPartOf(document);
    EXPECT_EQ(part.text, u"");
    // The terminator needs a character run and a paragraph run of its own, so each list has one
    // entry even with no text.
    EXPECT_EQ(part.charRuns.size(), 1u);
    EXPECT_EQ(part.paraRuns.size(), 1u);
}

TEST(Import, ALongParagraphIsCutAtALineBreakThatThenGoes) {
    Word97Document document;
    document.text.clear();
    // Twenty lines of 999 letters and a line break, all in one paragraph, so there is no paragraph
    // start at which to cut.
    for (int i = 0; i < 20; ++i) document.text += WString(999, u'a') + u'\v';
    document.text += u"\r";
    document.runs.clear();
    const Outcome outcome = FromGlobal(BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    ASSERT_EQ(view.parts.size(), 2u);
    CFTextBlock first;
    first.Parse(view.parts[0]);
    // Fifteen lines with their breaks and the sixteenth line, whose break goes; a paragraph end closes the part.
    EXPECT_EQ(first.CharCount(), 16000u);
    CFTextBlock second;
    second.Parse(view.parts[1]);
    // The dropped break is replaced by one paragraph end, so the total stays the same: 16000 +
    // 4001 = 20001, the length of the stored text.
    EXPECT_EQ(second.CharCount() + first.CharCount(), document.text.size());
}

TEST(Import, ASymbolCharacterKeepsItsSymbol) {
    Word97Document document;
    document.text = u"x(y\r";
    Bytes symbol = kSpecial;
    symbol.insert(symbol.end(), {0x09, 0x6A, 0x00, 0x00, 0x61, 0xF0});  // sprmCSymbol: font 0, U+F061
    document.runs = {{1, 2, symbol}};
    // The symbol from the properties takes the place of the "(" in the text, and U+F061 comes out
    // as its low byte 0x61, which is "a".
    EXPECT_EQ(MainPartOf(document).text, u"xay\n");
}

TEST(Import, CallsOnSeveralThreadsGiveWhatOneCallGives) {
    const Bytes document = BuildWord97({});
    const Outcome alone = FromGlobal(document);
    ASSERT_EQ(alone.code, PV_OK);
    // The vector gets its full size before any thread starts, because each thread keeps a
    // reference to its own element and growth would move the elements.
    Vector<Outcome> outcomes(4);
    Vector<std::thread> threads;
    for (Outcome& outcome : outcomes) {
        threads.emplace_back([&] {
            // Each round overwrites the one before, so the block compared at the end is that of
            // the last round.
            for (int i = 0; i < 20; ++i) outcome = FromGlobal(document);
        });
    }
    // All threads have to finish before their outcomes are read, and a thread that is still
    // joinable when destroyed ends the program.
    for (std::thread& thread : threads) thread.join();
    for (const Outcome& outcome : outcomes) EXPECT_EQ(outcome.block, alone.block);
}

// A paragraph that begins in one piece and ends in another takes the properties found where its mark lies; the
// second piece's modifier makes its text bold.
TEST(Import, AParagraphAcrossPiecesTakesThePropertiesOfItsMark) {
    Word97Document document;
    document.text = u"Hello wo";
    document.secondPiece = u"rld\rNext\r";
    // The value is 0x1AA: bit 0 is clear, the bits above it hold 0x55, and the high byte holds the
    // operand 1.
    document.secondPiecePrm = 0x55 << 1 | 1 << 8;  // a Prm0: sprmCFBold 1
    document.runs.clear();
    document.centredParagraphs = {0};
    const HostTextBlock part = MainPartOf(document);
    EXPECT_EQ(part.text, u"Hello world\nNext\n");
    ASSERT_GE(part.paraRuns.size(), 2u);
    // "Hello world" and its mark are 12 characters, so the first paragraph ends at position 12
    // although the pieces meet after 8.
    EXPECT_EQ(part.paraRuns[0].last, 12);
    EXPECT_EQ(FI_PARAFORMAT::kAlignment.Of(part.paraFormats[part.paraRuns[0].format - 1].flags),
              FI_PARAFORMAT::kCentred);
    EXPECT_EQ(FI_PARAFORMAT::kAlignment.Of(part.paraFormats[part.paraRuns[1].format - 1].flags), FI_PARAFORMAT::kLeft);
    ASSERT_EQ(part.charRuns.size(), 2u);
    // The first run is the "Hello wo" of the first piece. Bold starts exactly at the piece
    // boundary, in the middle of a word.
    EXPECT_EQ(part.charRuns[0].count, 8);
    EXPECT_EQ(part.charFormats[part.charRuns[0].format - 1].weight, FI_CHARFORMAT::kNormal);
    EXPECT_EQ(part.charFormats[part.charRuns[1].format - 1].weight, FI_CHARFORMAT::kBold);
}

// Text beyond the last formatted disk pages has its style's properties only: Word writes such files.
TEST(Import, TextBeyondTheLastPagesIsReadWithoutProperties) {
    Word97Document document;
    // "Hello bold world" and its mark take 17 characters, so the pages end exactly where the
    // second paragraph begins.
    document.pagesEnd = 17;  // the first paragraph
    document.centredParagraphs = {0, 1};
    const HostTextBlock part = MainPartOf(document);
    EXPECT_EQ(part.text, u"Hello bold world\nSecond line\n");
    ASSERT_GE(part.paraRuns.size(), 2u);
    const auto alignment = [&](size_t run) {
        return FI_PARAFORMAT::kAlignment.Of(part.paraFormats[part.paraRuns[run].format - 1].flags);
    };
    EXPECT_EQ(alignment(0), FI_PARAFORMAT::kCentred);
    // The second paragraph was asked to be centred too, but no page describes it, so it falls back
    // to left.
    EXPECT_EQ(alignment(1), FI_PARAFORMAT::kLeft);
}

// A formatted disk page that begins after the text that its bin table gives it does not describe that text.
TEST(Import, APageThatBeginsAfterItsTextIsRefused) {
    Word97Document paragraphs;
    paragraphs.paragraphPageStart = 2;
    Word97Document characters;
    characters.runs.clear();
    characters.characterPageStart = 2;
    // The two kinds of page are refused with different codes, damaged for paragraphs and internal
    // for characters, and a host can tell them apart.
    EXPECT_EQ(FromGlobal(BuildWord97(paragraphs)).code, PV_ERROR_DAMAGED);
    EXPECT_EQ(FromGlobal(BuildWord97(characters)).code, PV_ERROR_INTERNAL);
}

// Text is loaded some 65000 characters at a time; a surrogate pair across two loads is still one character.
TEST(Import, ASurrogatePairAcrossTwoLoadsOfTextStaysWhole) {
    const WString pair = u"\U0001F600";
    Word97Document document;
    document.text = WString(64998, u'a') + pair + u"b\r";
    document.runs.clear();
    const Outcome outcome = FromGlobal(BuildWord97(document));
    ASSERT_EQ(outcome.code, PV_OK);
    const HostDocumentView view = ParseHostDocument(outcome.block);
    // The text has no break before its last character, so the first part grows far beyond the
    // 10000 characters at which text with paragraphs is cut.
    ASSERT_EQ(view.parts.size(), 2u);
    CFTextBlock first;
    first.Parse(view.parts[0]);
    EXPECT_EQ(first.Text().substr(64998, 2), pair);
}

// A page break in a table cell is dropped, unless this filter's writer wrote the document and meant it.
TEST(Import, APageBreakInACellStaysOnlyInTheWritersOwnDocuments) {
    // sprmPFInTable; at the row end also sprmPFTtp and sprmTDefTable of one cell 2000 twips wide.
    const Bytes inTable = Hex("16 24 01");
    Bytes rowEnd = Hex("16 24 01 17 24 01 08 D6 1A 00 01 00 00 D0 07");
    // Adds the 20-byte descriptor of the one cell, all zero. The length word is followed by one
    // count byte, two 2-byte edges and these 20 bytes, 25 in all, and the stored 0x1A is one more
    // than that.
    rowEnd.resize(rowEnd.size() + 20);
    Word97Document document;
    document.text = u"a\fb\a\aAfter\r";
    document.runs.clear();
    document.centredParagraphs.clear();
    // Paragraph 0 runs up to the first cell mark, page break included. Paragraph 1 is only the
    // second mark, which ends the row, and "After" lies outside the table.
    document.paragraphSprms = {{0, inTable}, {1, rowEnd}};
    const struct {
        std::string application;
        WString text;
    } cases[] = {
        {"", u"ab\nAfter\n"},
        {"PV_WORD 1.0.300.0", u"a\fb\nAfter\n"},
    };
    for (const auto& c : cases) {
        document.application = c.application;
        EXPECT_EQ(MainPartOf(document).text, c.text) << c.application;
    }
}

// A picture character outside fields is read at its location, unless that location holds field data.
TEST(Import, APictureCharacterOfFieldDataOutsideAFieldIsNoPicture) {
    constexpr u32 kPictureAt = 10;
    const Bytes metafile = MakeRectangleWmf(1440, 720);
    Picf picf{};
    picf.lcb = static_cast<u32>(sizeof(Picf) + metafile.size());
    picf.cbHeader = sizeof(Picf);
    picf.mm = 8;  // an anisotropic metafile
    picf.dxaGoal = 1440;
    picf.dyaGoal = 720;
    picf.mx = picf.my = 1000;
    Word97Document document;
    document.text = u"A\x01\r";
    // The filler is exactly as long as the location says, so the picture appended next begins at
    // offset 10 and not at 0.
    document.data = Bytes(kPictureAt, 0xEE);
    ByteWriter(document.data).Write(picf).Append(metafile);
    Bytes picture = kSpecial;
    ByteWriter(picture).U16(0x6A03).U32(kPictureAt);  // sprmCPicLocation
    Bytes fieldData = picture;
    // The second case repeats the picture's properties and adds one, so a difference in the result
    // can only come from that one.
    fieldData.insert(fieldData.end(), {0x06, 0x08, 1});  // sprmCFData
    const std::pair<Bytes, size_t> cases[] = {{picture, 1}, {fieldData, 0}};
    for (const auto& [sprms, objects] : cases) {
        document.runs = {{1, 2, sprms}};
        EXPECT_EQ(MainPartOf(document).objects.size(), objects);
    }
}

}  // namespace
}  // namespace pvword::test

/*
 * Walks a host document down through its parts, the stories of its sections and the documents
 * nested in their objects, and stops at the first broken rule. CheckDocument, CheckPart and
 * CheckPayload call each other in a circle, with the nesting depth passed along. A broken rule
 * travels up as a Contradiction, a parser's refusal as a CFError, and ContradictionIn turns both
 * into text.
 */
#include "support/block_check.h"

#include <algorithm>

#include "hostblock/document_block.h"
#include "hostblock/text_block.h"

namespace pvword::test {

namespace {

// Text boxes nest inside text boxes; the reader stops well before this.
constexpr int kMaxNesting = 16;

struct Contradiction {
    std::string what;
};

void Expect(bool holds, const char* what) {
    if (!holds) throw Contradiction{what};
}

void CheckDocument(ByteSpan block, int nesting);

void CheckRuns(const CFTextBlock& part) {
    // Positions count from 1; the terminator stands at the text's length + 1, and the last paragraph ends there.
    const u32 terminator = static_cast<u32>(part.Text().size()) + 1;
    // For the text "ab\n" the terminator is at 4, so paragraphs 1-3 and 4-4 leave this at 5. A
    // part without paragraph runs leaves it at 1 and fails below.
    u32 at = 1;
    for (u32 i = 0; i < part.Count(BlockTable::kParaRuns); ++i) {
        const FI_PARARUN run = part.ParaRun(i);
        Expect(run.first == at && run.last >= run.first, "the paragraph runs leave a gap or overlap");
        at = run.last + 1;
    }
    Expect(at == terminator + 1, "the paragraph runs do not end at the terminator");
    at = 1;
    for (u32 i = 0; i < part.Count(BlockTable::kCharRuns); ++i) {
        const FI_CHARRUN run = part.CharRun(i);
        // An empty run may name any position, as it covers nothing and does not move the count on.
        Expect(run.count == 0 || run.first == at, "the character runs leave a gap or overlap");
        at += run.count;
    }
    // The last character run may stop at the end of the text or take in the terminator as well.
    Expect(at == terminator || at == terminator + 1, "the character runs do not cover the text");
}

// A run that carries a part record names one that the part holds.
void CheckRecordIds(const CFTextBlock& part) {
    for (u32 i = 0; i < part.Count(BlockTable::kCharRuns); ++i) {
        const u16 id = part.CharRun(i).recordId;
        // Id 0 means that the run carries no record.
        if (id == 0) continue;
        Expect(std::ranges::any_of(part.PartRecords(),
                                   [id](const HostPartRecordView& record) { return record.head.id == id; }),
               "a character run names a part record that the part does not hold");
    }
}

void CheckPayload(HostItemType type, ByteSpan payload, int nesting) {
    switch (type) {
        case HostItemType::kPicture:
        case HostItemType::kOleObject: Expect(!payload.empty(), "an object item has no payload"); return;
        case HostItemType::kNestedDocument: CheckDocument(payload, nesting + 1); return;
    }
    // Reached only by a type outside the three above, as each of them returns.
    Expect(false, "an object item has an unknown type");
}

void CheckPart(ByteSpan bytes, int nesting) {
    CFTextBlock part;
    part.Parse(bytes);
    CheckRuns(part);
    CheckRecordIds(part);
    const auto objectCharacters = std::ranges::count(part.Text(), u'\x01');
    // Floating objects are left out of this count; only their payloads are checked.
    Expect(static_cast<size_t>(objectCharacters) == part.Objects().size(),
           "object characters and object items differ in number");
    for (const HostItemView& item : part.Objects()) CheckPayload(item.head.type, item.payload, nesting);
    for (const HostFloatingView& item : part.FloatingObjects()) CheckPayload(item.head.type, item.payload, nesting);
}

void CheckDocument(ByteSpan block, int nesting) {
    // Tested before parsing, so that the recursion ends. The outermost document has depth 0.
    Expect(nesting <= kMaxNesting, "nested documents nest too deep");
    const HostDocumentView view = ParseHostDocument(block);
    Expect(view.header.version == kHostInterfaceVersion, "the document names another interface version");
    for (const ByteSpan part : view.parts) CheckPart(part, nesting);
    // An empty slot is a story that the section does not have.
    for (const HostSectionView& section : view.sections)
        for (const HostStorySlot& slot : section.slots)
            if (!slot.block.empty()) CheckPart(slot.block, nesting);
}

}  // namespace

std::string ContradictionIn(ByteSpan hostDocument) {
    try {
        CheckDocument(hostDocument, 0);
    } catch (const Contradiction& contradiction) {
        return contradiction.what;
    } catch (const CFError& error) {
        return "the block does not parse: error " + std::to_string(static_cast<u32>(error.code));
    }
    return {};
}

}  // namespace pvword::test

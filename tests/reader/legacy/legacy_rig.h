#pragma once

#include "reader/format/format_fixtures.h"
#include "reader/legacy/property_handlers.h"

// The formatting components of the older formats, wired as the reader wires them for each kind.
namespace pvword::test {

inline Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct RecordingCodePages final : LegacyCodePages {
    u32 macintoshCalls = 0;
    u32 codePage = 1252;
    void UseMacintoshCharset() override { ++macintoshCalls; }
    u32 CurrentCodePage() const override { return codePage; }
};

// The Word 97 formatting components with the older formats' handlers installed over them.
struct LegacyRig : FormatRig {
    CFPropertyInterpreter& word97 = interpreter;
    CFLegacyHandlers handlers{interpreter, styles, slots, signals, current};
    CFSprm6Interpreter& word6 = handlers.Word6();
    CFOldStyleSheet& oldStyles = handlers.OldStyles();
    RecordingCodePages codePages;

    explicit LegacyRig(LegacyKind kind = LegacyKind::kWord6) {
        handlers.Install({kind, 96, 96});
        word6.SetCodePages(&codePages);
        current.Reset(kAllParts);
    }
    void ApplyBlock(const Bytes& block) {
        if (slots.chpBlock != nullptr) slots.chpBlock->ApplyChpBlock(current, block);
    }
    void Apply(const Bytes& grpprl, u8 filter = kAllParts) { slots.grpprl->ApplyGrpprl(current, grpprl, filter); }
};

}  // namespace pvword::test

#pragma once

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

struct LegacyRig {
    DocumentDefaults defaults;
    CWFormatSignals signals;
    HandlerSlots slots;
    CFStyleSheet styles{slots, signals, defaults};
    CWState current;
    CFPropertyInterpreter word97{styles, signals, current};
    CFLegacyHandlers handlers{word97, styles, slots, signals, current};
    CFSprm6Interpreter& word6 = handlers.Word6();
    CFOldStyleSheet& oldStyles = handlers.OldStyles();
    RecordingCodePages codePages;

    explicit LegacyRig(LegacyKind kind = LegacyKind::kWord6) {
        slots.grpprl = &word97;
        slots.style = &styles;
        handlers.Install({kind, 96, 96});
        word6.SetCodePages(&codePages);
        current.defaults = &defaults;
        current.Reset(kAllParts);
    }
    void ApplyBlock(const Bytes& block) {
        if (slots.chpBlock != nullptr) slots.chpBlock->ApplyChpBlock(current, block);
    }
    void Apply(const Bytes& grpprl, u8 filter = kAllParts) { slots.grpprl->ApplyGrpprl(current, grpprl, filter); }
};

}  // namespace pvword::test

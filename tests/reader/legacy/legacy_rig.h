#pragma once

#include "reader/legacy/sprm6.h"
#include "reader/legacy/sprm_old.h"
#include "reader/legacy/style_old.h"

// The formatting components of the older formats, wired as the reader wires them for each kind.
namespace pvword::test {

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
    CFSprm6Interpreter word6{word97, styles, signals, current};
    CFOldSprmConverter old{word6, styles};
    CFChpBlockReader blocks{styles, signals, LegacyKind::kWinWord2};
    CFOldStyleSheet oldStyles{styles, slots, signals};
    RecordingCodePages codePages;

    explicit LegacyRig(LegacyKind kind = LegacyKind::kWord6) {
        word6.SetSettings({kind, 96, 96});
        word6.SetCodePages(&codePages);
        blocks.SetKind(kind);
        const bool oldFormat = kind == LegacyKind::kWinWord1 || kind == LegacyKind::kWinWord2;
        slots.grpprl = oldFormat ? static_cast<GrpprlHandler*>(&old) : &word6;
        slots.chpBlock = &blocks;
        slots.style = oldFormat ? static_cast<StyleHandler*>(&oldStyles) : &styles;
        current.defaults = &defaults;
        current.Reset(kAllParts);
    }
    void Apply(const Bytes& grpprl, u8 filter = kAllParts) { slots.grpprl->ApplyGrpprl(current, grpprl, filter); }
};

}  // namespace pvword::test

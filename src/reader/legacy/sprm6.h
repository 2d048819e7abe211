#pragma once

#include "platform/base/containers.h"
#include "reader/format/handlers.h"
#include "reader/format/interpreter.h"
#include "reader/format/style_sheet.h"

// The property interpreter of Word 6/95: applies lists of one-byte sprm codes to a formatting state. The sprms that
// mean what a Word 97 sprm means go through the Word 97 interpreter; the rest are handled here.
namespace pvword {

// The older formats, as far as their property lists differ.
enum class LegacyKind : u8 {
    kWord6,         // Word 6/95
    kWord6FarEast,  // its Far-East variants: 16-bit texts, a second font slot
    kWinWord2,
    kWinWord1,
};

struct LegacySettings {
    LegacyKind kind = LegacyKind::kWord6;
    u32 dpiX = 96, dpiY = 96;  // of the screen, for the borders of WinWord 1.x/2.0

    bool FarEast() const { return kind == LegacyKind::kWord6FarEast; }
    // WinWord 1.x and 2.0: style codes instead of istds.
    bool OldFormat() const { return kind == LegacyKind::kWinWord2 || kind == LegacyKind::kWinWord1; }
};

// What the Word 6/95 sprms need of the reader's code pages.
class LegacyCodePages {
public:
    // sprmCChse named the Macintosh character set.
    virtual void UseMacintoshCharset() = 0;
    // The code page of the font selected last, in which the texts of an outline numbering are stored.
    virtual u32 CurrentCodePage() const = 0;

protected:
    ~LegacyCodePages() = default;
};

class CFSprm6Interpreter final : public GrpprlHandler {
public:
    // The current state is the one of the text walk; the interpreter only compares addresses with it.
    CFSprm6Interpreter(CFPropertyInterpreter& word97, CFStyleSheet& styles, CWFormatSignals& signals,
                       const CWState& current);

    void SetSettings(const LegacySettings& settings) { m_settings = settings; }
    const LegacySettings& Settings() const { return m_settings; }
    void SetCodePages(LegacyCodePages* codePages) { m_codePages = codePages; }

    // A malformed or unknown sprm ends the list quietly; what came before it stays applied.
    void ApplyGrpprl(CWState& target, ByteSpan grpprl, u8 filter) override;

private:
    friend struct Sprm6Call;

    CFPropertyInterpreter& m_word97;
    CFStyleSheet& m_styles;
    CWFormatSignals& m_signals;
    const CWState& m_current;
    LegacySettings m_settings;
    LegacyCodePages* m_codePages = nullptr;
    u32 m_majorityDepth = 0;
};

}  // namespace pvword

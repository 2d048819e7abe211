#pragma once

#include "platform/base/containers.h"
#include "platform/base/types.h"

// The code pages in which the reader decodes 8-bit text and in which the host shows characters: from a charset,
// from a language, and for a character among the code pages that a font covers.
namespace pvword {

constexpr u8 kNoCharset = 255;
constexpr u8 kSymbolCharset = 2;
constexpr u8 kMacCharset = 77;
constexpr u32 kMacCodePageBits = 0xFFFFFFFF;

// The working record of a font choice.
struct CFFontSelection {
    u32 scriptClass = 0;   // 0 default, 1 East Asian, 2 other, 3 complex script
    u32 languageSlot = 0;  // 0 default, 1 East Asian, 2 complex script
    u32 font = 0;
    u32 codePage = 0;
    u32 codePage2 = 0;
    u32 codePageBits = 0;  // kMacCodePageBits for a Macintosh code page
    u16 languageId = 0;
    u8 charset = kNoCharset;
    u8 fontCharset = 0;
};

// The fifteen code pages that the host distinguishes, each with its bit and charset.
struct CodePageRow {
    u16 codePage;
    u32 bit;
    u8 charset;
};

// Bits of all fifteen code pages.
constexpr u32 kAllCodePageBits = 0x3F01FF;

// Loading the system's conversion of a code page costs more than reading a small document, so whether it can decode
// one of the fifteen is asked only when a choice first depends on it.
struct CodePageEnvironment {
    mutable u32 known = 0;      // bits of the code pages already asked about
    mutable u32 installed = 0;  // of those, the ones that can be decoded
    u32 ansiCodePage = 1252;    // the system's
    u32 baseCodePageBit = 1;    // of the document's base code page
    bool macCodePages = false;  // the document uses Macintosh code pages
    u32 macCodePage = 10000;    // the document's

    // Those of the bits whose code pages can be decoded.
    u32 Installed(u32 bits) const;
    bool IsInstalled(u32 codePage) const;
};

class CFCodePages {
public:
    explicit CFCodePages(const CodePageEnvironment& environment) : m_environment(environment) {}

    CodePageEnvironment& Environment() { return m_environment; }

    // From the selection's font charset: its charset, code page and code-page bits.
    void CharsetToCodePage(CFFontSelection& selection);
    // From the selection's language: code page, bits and charset, when the code page is installed and among the
    // allowed bits.
    void LanguageCodePage(CFFontSelection& selection, u32 allowedBits);
    u32 CodePageFromCharset(u8 charset);
    // A code page for the character among the installed ones of the font's bits; false when there is no choice to
    // make.
    bool FindCodePageForChar(CFFontSelection& selection, char16_t ch, u32 fontBits,
                             const CFFontSelection& previous) const;

    static const CodePageRow* RowOfCodePage(u32 codePage);
    static const CodePageRow* RowOfCharset(u8 charset);

private:
    struct CharsetEntry {
        u32 codePage;
        u32 bits;
        u8 charset;
    };
    struct LanguageEntry {
        u32 codePage;
        u32 bits;
        u16 languageId;
        u8 charset;
    };

    u32 MacCodePage(u32 wanted);
    u32 WindowsCodePageOfCharset(u8 charset);
    LanguageEntry LanguageEntryOf(u16 languageId) const;

    CodePageEnvironment m_environment;
    bool m_macChosen = false;
    Vector<CharsetEntry> m_charsets;    // searched from the newest
    Vector<LanguageEntry> m_languages;  // searched from the newest
};

}  // namespace pvword

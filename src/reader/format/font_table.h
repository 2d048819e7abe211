#pragma once

#include "hostblock/format_records.h"
#include "platform/base/containers.h"
#include "reader/format/code_pages.h"
#include "reader/format/state.h"

// The document's fonts ([MS-DOC] SttbfFfn) and the choice of font, character set and code page for each character.
namespace pvword {

// [MS-DOC] FONTSIGNATURE: the Unicode subsets and code pages that a font covers.
struct FontSignature {
    std::array<u32, 4> fsUsb{};
    std::array<u32, 2> fsCsb{};
    bool valid = false;  // both kinds of bits are there
};

// Repairs a font's charset, weight and face name: known symbol fonts, suffixes that name a charset.
void NormalizeFontRecord(FI_CHARFORMAT& font);

// The face name of a font record.
WString FontName(const FI_CHARFORMAT& font);
void SetFontName(FI_CHARFORMAT& font, WStringView name);

class CFFontTable {
public:
    // Reads SttbfFfn; throws kDamaged when it is too short or holds no font.
    void Read(ByteSpan sttbfFfn);
    // For the readers of the older formats, which fill the same table. The record is normalised.
    void Append(FI_CHARFORMAT font, const FontSignature& signature = {});

    u32 Count() const { return static_cast<u32>(m_fonts.size()); }
    const FI_CHARFORMAT& Font(u32 ftc) const { return m_fonts[ftc]; }
    const FontSignature& Signature(u32 ftc) const { return m_signatures[ftc]; }

    // The font, charset and code page in which ch is shown, given the character properties, the standard fonts and
    // the selection of the character before; ch becomes the character to store. The caller keeps the selection
    // and closes its character run when ClosesRun says so.
    CFFontSelection Select(char16_t& ch, const CWChp& chp, const DocumentDefaults& standard,
                           const CFFontSelection& previous, CFCodePages& codePages) const;
    // The same, made where it is kept (not the previous selection): a copy of a selection just made would wait for
    // the stores of its fields.
    void SelectInto(CFFontSelection& selection, char16_t& ch, const CWChp& chp, const DocumentDefaults& standard,
                    const CFFontSelection& previous, CFCodePages& codePages) const;
    static bool ClosesRun(const CFFontSelection& previous, const CFFontSelection& next) {
        return previous.font != next.font || previous.charset != next.charset;
    }

private:
    u32 FontForClass(const CWChp& chp, u32 scriptClass, const DocumentDefaults& standard) const;
    // `sameFont`: font, language and font charset are the previous selection's.
    void ChooseCodePage(CFFontSelection& selection, char16_t ch, const CFFontSelection& previous, bool sameFont,
                        CFCodePages& codePages) const;

    Vector<FI_CHARFORMAT> m_fonts;
    Vector<FontSignature> m_signatures;
};

}  // namespace pvword

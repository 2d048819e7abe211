#include "reader/format/style_sheet.h"

#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "reader/format/style_std.h"

namespace pvword {
namespace {

constexpr size_t kStshiStoredMax = sizeof(Stshi);
constexpr size_t kStshiWithStandardFonts = 18;
constexpr size_t kStshiWithComplexFont = 20;

u16 CheckedFont(u16 ftc, u32 fontCount) { return ftc < fontCount ? ftc : 0; }

u16 SwappedBytes(u16 value) { return static_cast<u16>(value >> 8 | value << 8); }

}  // namespace

CFStyleSheet::CFStyleSheet(HandlerSlots& slots, CWFormatSignals& signals, DocumentDefaults& defaults)
    : m_slots(slots), m_signals(signals), m_defaults(defaults) {
    m_styleState.defaults = &m_defaults;
    m_styleState.Reset(kAllParts);
    ResetCache();
}

void CFStyleSheet::ResetCache() {
    m_cache.assign(kCacheSlots, m_styleState);
    for (CWState& state : m_cache) state.Reset(kAllParts);
    for (u32 slot = 0; slot < kCacheSlots; ++slot) m_slotsByUse[slot] = {-1, slot};
    m_current = -1;
}

bool CFStyleSheet::Read(Bytes stsh, u32 fontCount, StyleSheetFormat format) {
    const FlagScope reading(m_signals.readingStyleSheet, true);
    m_format = format;
    m_header = {};
    m_records.clear();
    m_bytes = std::move(stsh);
    ByteReader reader(m_bytes);
    if (!reader.Has(2)) return false;
    const u16 cbStshi = reader.U16();
    if (!reader.Has(cbStshi)) return false;
    m_header = reader.At(2).ReadPrefix<Stshi>(std::min<size_t>(cbStshi, kStshiStoredMax));
    if (m_header.cstd == 0) return false;

    CheckStandardFonts(cbStshi, fontCount);
    Stshi& header = m_header;
    header.cbSTDBaseInFile = static_cast<u16>(RoundUp(header.cbSTDBaseInFile, 2));
    const auto& fonts = header.rgftcStandardChpStsh;
    m_defaults.fonts = {fonts[kAsciiFont], fonts[kEastAsianFont], fonts[kOtherFont], header.ftcBi};

    ReadStds(reader.Skip(cbStshi).Rest());
    for (u32 istd = 0; istd < Count(); ++istd) Resolve(istd);
    ResetCache();
    return true;
}

// Fonts beyond the font table become font 0; a short STSHI has the ASCII font only.
void CFStyleSheet::CheckStandardFonts(u16 cbStshi, u32 fontCount) {
    auto& fonts = m_header.rgftcStandardChpStsh;
    fonts[kAsciiFont] = CheckedFont(fonts[kAsciiFont], fontCount);
    if (cbStshi < kStshiWithStandardFonts) {
        fonts[kEastAsianFont] = fonts[kOtherFont] = m_header.ftcBi = fonts[kAsciiFont];
        return;
    }
    fonts[kEastAsianFont] = CheckedFont(fonts[kEastAsianFont], fontCount);
    u16 other = fonts[kOtherFont];
    // Far-East versions on the Macintosh stored this one with its bytes swapped.
    if (other >= fontCount && m_format == StyleSheetFormat::kWord6FarEastMac) other = SwappedBytes(other);
    fonts[kOtherFont] = CheckedFont(other, fontCount);
    m_header.ftcBi = cbStshi >= kStshiWithComplexFont ? CheckedFont(m_header.ftcBi, fontCount) : u16{0};
}

// [MS-DOC] LPStd: each STD preceded by its u16 length.
void CFStyleSheet::ReadStds(ByteSpan stds) {
    ByteReader reader(stds);
    // Every STD takes its two length bytes at least.
    Require(Count() <= reader.Remaining() / 2, ErrorCode::kDamaged);
    m_records.resize(Count());
    bool overran = false;
    for (CFStyleRecord& record : m_records) {
        record.chainState = CFStyleRecord::kUnusable;
        if (overran) continue;
        const u16 cbStd = reader.U16();
        if (cbStd == 0) continue;
        // Some writers store a style sheet length that cuts its last STD short, though the text is sound: the STD
        // keeps what is there, and the styles that would follow it are empty.
        overran = cbStd > reader.Remaining();
        record.std = reader.Take(std::min<size_t>(cbStd, reader.Remaining()));
        if (record.std.size() < m_header.cbSTDBaseInFile) continue;
        const StdView std{record.std};
        const u16 sgc = std.Sgc(), cupx = std.Cupx();
        const bool usable =
            (sgc == StdView::kParagraphStyle && cupx >= 2) || (sgc == StdView::kCharacterStyle && cupx >= 1);
        if (usable) record.chainState = CFStyleRecord::kUnresolved;
    }
}

}  // namespace pvword

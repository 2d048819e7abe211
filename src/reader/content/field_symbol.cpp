#include "common/wide_string.h"
#include "reader/content/field_reader.h"

// SYMBOL fields: a character given by its code, in a named font and size, in place of an empty result.
namespace pvword {
namespace {

constexpr u8 kAnsiCharset = 0;
// Sizes are read as decimal points with at most four digits after the separator, and capped at the largest size
// whose twips a host character format holds.
constexpr u64 kFractionLimit = 10000;
constexpr u64 kLargestHalfPoints = 3276;

class SymbolScanner {
public:
    explicit SymbolScanner(WStringView text) : m_text(text) {}

    void SkipSpaces() {
        while (m_at < m_text.size() && m_text[m_at] == u' ') ++m_at;
    }
    bool AtEnd() const { return m_at >= m_text.size(); }
    char16_t Peek(size_t ahead = 0) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : u'\0'; }
    void Step(size_t count = 1) { m_at = std::min(m_at + count, m_text.size()); }

    // A decimal code from 1 to 65535, or "0x" and hexadecimal digits; 0 for anything else.
    char16_t Code() {
        const bool hexadecimal = Peek() == u'0' && (Peek(1) == u'x' || Peek(1) == u'X') && Digit(Peek(2), 16);
        if (hexadecimal) Step(2);
        if (!hexadecimal && (Peek() < u'1' || Peek() > u'9')) return 0;
        const u32 base = hexadecimal ? 16 : 10;
        u32 code = 0;
        for (std::optional<u32> digit; (digit = Digit(Peek(), base)); Step()) {
            code = code * base + *digit;
            if (code > 0xFFFF) return 0;
        }
        return static_cast<char16_t>(code);
    }

    // Points as a decimal number with '.' or ',' before its fraction, in half-points, rounded.
    std::optional<u32> HalfPoints() {
        SkipSpaces();
        u64 whole = 0, fraction = 0, divisor = 1;
        bool any = false;
        for (std::optional<u32> digit; (digit = Digit(Peek(), 10)); Step(), any = true) {
            whole = std::min(whole * 10 + *digit, kLargestHalfPoints);
        }
        if (Peek() == u'.' || Peek() == u',') {
            Step();
            for (std::optional<u32> digit; (digit = Digit(Peek(), 10)); Step(), any = true) {
                if (divisor < kFractionLimit) {
                    fraction = fraction * 10 + *digit;
                    divisor *= 10;
                }
            }
        }
        if (!any) return std::nullopt;
        const u64 scaled = whole * divisor + fraction;
        return static_cast<u32>(std::min((scaled * 2 + divisor / 2) / divisor, kLargestHalfPoints));
    }

    // A name in double or single quotation marks, or up to the next space.
    WString Name() {
        const char16_t quote = Peek();
        if (quote == u'"' || quote == u'\'') {
            Step();
            const size_t end = std::min(m_text.find(quote, m_at), m_text.size());
            WString name(m_text.substr(m_at, end - m_at));
            m_at = std::min(end + 1, m_text.size());
            return name;
        }
        const size_t end = std::min(m_text.find(u' ', m_at), m_text.size());
        WString name(m_text.substr(m_at, end - m_at));
        m_at = end;
        return name;
    }

private:
    static std::optional<u32> Digit(char16_t ch, u32 base) {
        if (ch >= u'0' && ch <= u'9') return ch - u'0';
        if (base == 16 && ToLowerAscii(ch) >= u'a' && ToLowerAscii(ch) <= u'f') return ToLowerAscii(ch) - u'a' + 10;
        return std::nullopt;
    }

    WStringView m_text;
    size_t m_at = 0;
};

}  // namespace

void CFFieldReader::ReadSymbolField(WStringView arguments) {
    m_sink.FlushText();
    if (TextPosition() != m_frame->runIndex) return;  // the result stands for the symbol
    SymbolScanner scanner(arguments);
    scanner.SkipSpaces();
    // A control code is no symbol: inserted, it would stand in the host's text for an object or a paragraph end.
    constexpr char16_t kFirstSymbol = 0x20;
    const char16_t code = scanner.Code();
    if (code < kFirstSymbol) return;
    std::optional<u32> font, halfPoints;
    for (scanner.SkipSpaces(); scanner.Peek() == u'\\' && scanner.Peek(1) != u'\0'; scanner.SkipSpaces()) {
        const char16_t letter = ToLowerAscii(scanner.Peek(1));
        scanner.Step(2);
        if (letter == u's') halfPoints = scanner.HalfPoints();
        if (letter != u'f') continue;
        scanner.SkipSpaces();
        if (scanner.Peek() == u'\\') break;
        const WString name = scanner.Name();
        if (!name.empty()) font = FindSymbolFont(name);
    }
    InsertSymbol(code, font, halfPoints);
}

// The document's font of that name: one of the symbol charset, or of the charset that the name implies, first; else
// the last of the ANSI charset, else the first of any.
std::optional<u32> CFFieldReader::FindSymbolFont(WStringView name) const {
    FI_CHARFORMAT wanted{};
    SetFontName(wanted, name);
    NormalizeFontRecord(wanted);
    std::optional<u32> first, lastAnsi;
    for (u32 ftc = 0; ftc < m_fonts.Count(); ++ftc) {
        const FI_CHARFORMAT& font = m_fonts.Font(ftc);
        if (font.faceName != wanted.faceName) continue;
        if (font.charset == kSymbolCharset || font.charset == wanted.charset) return ftc;
        if (font.charset == kAnsiCharset) lastAnsi = ftc;
        if (!first) first = ftc;
    }
    return lastAnsi ? lastAnsi : first;
}

// The symbol keeps a run and format of its own; the character properties around it are restored.
void CFFieldReader::InsertSymbol(char16_t code, std::optional<u32> font, std::optional<u32> halfPoints) {
    if (m_kind != ImportFormatKind::kWord97 && code > 0xFF) return;
    m_sink.FlushCharRun();
    CWChp& chp = m_current.chp;
    const std::array<u16, 4> savedFonts = chp.ftc;
    const u16 savedSize = chp.hps, savedSizeBi = chp.hpsBi;
    if (font) chp.ftc.fill(static_cast<u16>(*font));
    if (halfPoints) chp.hps = chp.hpsBi = static_cast<u16>(*halfPoints);
    char16_t ch = code;
    m_sink.SelectFontForChar(ch);
    m_sink.Builder().Append(ch);
    m_sink.FlushCharRun();
    chp.ftc = savedFonts;
    chp.hps = savedSize;
    chp.hpsBi = savedSizeBi;
    if (m_unmarkedField) m_symbolMarker = std::pair{m_sink.Builder().Resets(), TextPosition()};
}

}  // namespace pvword

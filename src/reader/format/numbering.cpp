/*
 * Builds the host numbering record of one paragraph. A begin call saves the text size and clears
 * the record, the format calls fill in a number style or a bullet, and the outermost end call
 * hands the result to the sink. Record, nesting depth and saved size are shared by these steps, so
 * formatting belongs between begin and end.
 */
#include "reader/format/numbering.h"

#include <algorithm>

#include "common/bisection.h"
#include "common/symbol_font.h"

namespace pvword {
namespace {

constexpr u32 kRomanLimit = 4000;

enum Nfc : u8 { kUpperRoman = 1, kLowerRoman = 2, kUpperLetter = 3, kLowerLetter = 4 };

}  // namespace

CFParagraphNumbering::CFParagraphNumbering(HandlerSlots& slots, CWFormatSignals& signals,
                                           CFPropertyInterpreter& interpreter, CFStringPool& pool)
    : m_slots(slots), m_signals(signals), m_interpreter(interpreter), m_pool(pool) {}

void CFParagraphNumbering::BeginNumberedPara(NumberingSink& sink, u16 savedHps) {
    if (m_depth++ != 0) return;
    m_savedHps = savedHps;
    sink.BeginNumber();
    m_record = NumberingRecord{};
    m_record.style = NumberingRecord::kNone;
}

void CFParagraphNumbering::EndNumberedPara(NumberingSink& sink) {
    // Deferred properties are dropped even at an inner end, so they must have been applied before
    // this call.
    m_interpreter.ClearPendingListSprms();
    // The test for 0 keeps an unmatched end from wrapping the unsigned depth.
    if (m_depth == 0 || --m_depth != 0) return;
    sink.EndNumber(m_record);
}

bool CFParagraphNumbering::SetNumberFormat(u32 value, u8 nfc) {
    switch (nfc) {
        case kUpperRoman: m_record.style = NumberingRecord::kUpperRoman; break;
        case kLowerRoman: m_record.style = NumberingRecord::kLowerRoman; break;
        case kUpperLetter: m_record.style = NumberingRecord::kUpperLetter; break;
        case kLowerLetter: m_record.style = NumberingRecord::kLowerLetter; break;
        case Lvlf::kBulletNfc:
        case Lvlf::kNoNumberNfc: return false;
        default: m_record.style = NumberingRecord::kArabic; break;
    }
    const bool roman = nfc == kUpperRoman || nfc == kLowerRoman;
    // Roman numerals end below 4000.
    if (roman && value >= kRomanLimit) value = 1;
    // The record holds 16 bits: 0 and 70000 both become 1.
    m_record.value = static_cast<u16>(value >= 1 && value <= 0xFFFF ? value : 1);
    return true;
}

void CFParagraphNumbering::SetBulletChar(char16_t ch, const FI_CHARFORMAT& font, u16 hps) {
    constexpr size_t kFaceCompared = 32;
    m_record.style = NumberingRecord::kBullet;
    m_record.bullet = NumberingRecord::kDefaultBullet;
    m_record.bulletSize = NumberingRecord::kTextSize;
    WString name;
    for (const le16 unit : font.faceName) {
        if (unit == 0 || name.size() == kFaceCompared) break;
        name.push_back(unit);
    }
    u16 bullet = 0;
    if (EqualNoCase(name, u"Symbol")) {
        bullet = ch;
    } else if (font.charset == 2) {
        bullet = NumberingRecord::kDefaultBullet;
    } else {
        bullet = UnicodeToSymbolChar(ch);
    }
    // Only the low byte is stored: 0xF0B7 in Symbol gives 0xB7. A result of 0 leaves the default
    // bullet.
    if (bullet != 0) m_record.bullet = static_cast<u8>(bullet);
    // A size of 24 half points is stored as 240; a size equal to the saved one stays kTextSize.
    if (hps != m_savedHps) m_record.bulletSize = static_cast<u16>(hps * 10);
}

void CFParagraphNumbering::ResetListCounters() { m_tables.ResetCounters(); }

}  // namespace pvword

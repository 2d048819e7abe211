/*
 * Translates between OLE class ids and ProgIDs through a constant table, and names the class of an
 * embedded object. Both table lookups scan from the top and return the first match. ProgIdOf
 * builds on them: it asks the object's own stream first and turns to the class id lookup only when
 * that yields no name.
 */
#include "platform/ole/prog_id.h"

#include <algorithm>

#include "platform/ole/comp_obj.h"

namespace pvword {
namespace {

// The name is held twice because WellKnownClassId compares the narrow form while WellKnownProgId
// returns the wide one; both spellings must agree for a name to survive the round trip.
struct WellKnownClass {
    ClassId id;
    std::string_view progId;
    WStringView wideProgId;
};

constexpr std::array<u8, 8> kOleTail = {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The classes whose objects documents embed most often. OLE 1 classes have ids of the form {0003xxxx-...-46}.
constexpr WellKnownClass kWellKnownClasses[] = {
    {ClassId::Of(0x00020906, 0, 0, kOleTail), "Word.Document.8", u"Word.Document.8"},
    {ClassId::Of(0x00020900, 0, 0, kOleTail), "Word.Document.6", u"Word.Document.6"},
    {ClassId::Of(0x00020820, 0, 0, kOleTail), "Excel.Sheet.8", u"Excel.Sheet.8"},
    {ClassId::Of(0x00020821, 0, 0, kOleTail), "Excel.Chart.8", u"Excel.Chart.8"},
    {ClassId::Of(0x00020810, 0, 0, kOleTail), "Excel.Sheet.5", u"Excel.Sheet.5"},
    {ClassId::Of(0x00020811, 0, 0, kOleTail), "Excel.Chart.5", u"Excel.Chart.5"},
    {ClassId::Of(0x00020803, 0, 0, kOleTail), "MSGraph.Chart.8", u"MSGraph.Chart.8"},
    {ClassId::Of(0x0002CE02, 0, 0, kOleTail), "Equation.3", u"Equation.3"},
    {ClassId::Of(0x64818D10, 0x4F9B, 0x11CF, {0x86, 0xEA, 0x00, 0xAA, 0x00, 0xB9, 0x29, 0xE8}), "PowerPoint.Show.8",
     u"PowerPoint.Show.8"},
    {ClassId::Of(0x64818D11, 0x4F9B, 0x11CF, {0x86, 0xEA, 0x00, 0xAA, 0x00, 0xB9, 0x29, 0xE8}), "PowerPoint.Slide.8",
     u"PowerPoint.Slide.8"},
    {ClassId::Of(0xD3E34B21, 0x9D75, 0x101A, {0x8C, 0x3D, 0x00, 0xAA, 0x00, 0x1A, 0x16, 0x52}), "Paint.Picture",
     u"Paint.Picture"},
    {ClassId::Of(0x0003000A, 0, 0, kOleTail), "PBrush", u"PBrush"},
    {ClassId::Of(0x0003000C, 0, 0, kOleTail), "Package", u"Package"},
};

// Folds only A to Z, so the result does not depend on the locale. Texts of different length are
// unequal: "Word.Document" does not match "Word.Document.8".
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

// The returned view points at a string literal in the table, so it stays valid after the call.
std::optional<WStringView> WellKnownProgId(const ClassId& id) {
    for (const WellKnownClass& known : kWellKnownClasses) {
        if (known.id == id) return known.wideProgId;
    }
    return std::nullopt;
}

std::optional<ClassId> WellKnownClassId(std::string_view progId) {
    for (const WellKnownClass& known : kWellKnownClasses) {
        if (SameIgnoringCase(known.progId, progId)) return known.id;
    }
    return std::nullopt;
}

WString ProgIdOf(const Storage& object) {
    if (const StreamHandle stream = object.OpenStream(u"\1CompObj")) {
        const auto compObj = ParseCompObj(stream->CopyAll());
        // ProgIDs are ASCII ([MS-OLEDS] 2.3.8: at most 39 characters of letters, digits and periods).
        if (compObj && !compObj->progId.empty()) {
            WString progId;
            // Going through u8 prevents sign extension where char is signed: byte 0xE9 becomes
            // 0x00E9, not 0xFFE9.
            for (const char c : compObj->progId) progId.push_back(static_cast<u8>(c));
            return progId;
        }
    }
    // Reached when the stream is absent, does not parse or carries an empty ProgID.
    const auto known = WellKnownProgId(object.GetClassId());
    return known ? WString(*known) : WString();
}

}  // namespace pvword

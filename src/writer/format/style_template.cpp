/*
 * Builds the bare style sheet that the host's styles are put into, and the style records for both.
 * StyleTemplate writes the header and sixteen numbered slots, of which only 0 and 10 are filled,
 * with records from MakeStd. TemplateSlots reads those bytes back to find where each slot begins,
 * so the two have to agree on the header's size and the number of slots.
 */
#include "writer/format/style_template.h"

#include "common/msdoc/sprm.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {

namespace {

// [MS-DOC] 2.9.272 STSHI, without its rgftcStandardChpStsh tail of three words.
struct Stshi {
    le16 cstd;
    le16 cbSTDBaseInFile;
    le16 flags;  // fStdStylenamesWritten
    le16 stiMaxWhenSaved;
    le16 istdMaxFixedWhenSaved;
    le16 nVerBuiltInNamesWhenSaved;
    std::array<le16, 3> rgftcStandardChpStsh;
};
// This size is written in front of the header and skipped by TemplateSlots, so padding would shift
// every slot.
static_assert(sizeof(Stshi) == 18);

constexpr u16 kUnknownLanguage = 0x0400;
constexpr u16 kHebrew = 1037;
constexpr u16 kArabic = 0x0401;
constexpr u16 kEnglishUs = 0x0409;

// The Standard style's character properties: the document's languages, or none with proofing off.
Bytes StandardChpx(u16 language) {
    Bytes grpprl;
    ByteWriter out(grpprl);
    const bool known = language != kUnknownLanguage;
    // German (0x0407), for example, gives 0x0401 here, 0x0407 in the next three entries and 0x0409
    // in the last.
    out.U16(sprm::kCLidBi).U16(known && language == kHebrew ? kHebrew : kArabic);
    out.U16(sprm::kCRgLid0_80).U16(known ? language : kUnknownLanguage);
    out.U16(sprm::kCRgLid1_80).U16(known ? language : kUnknownLanguage);
    out.U16(sprm::kCRgLid0).U16(known ? language : kEnglishUs);
    out.U16(sprm::kCRgLid1).U16(kEnglishUs);
    if (!known) out.U16(sprm::kCFNoProof).U8(1);
    return grpprl;
}

void EmptySlots(ByteWriter& out, size_t count) {
    for (size_t i = 0; i < count; ++i) out.U16(0);
}

}  // namespace

Bytes MakeStd(const StdHead& head, WStringView name, ByteSpan upxs) {
    Bytes std;
    ByteWriter out(std);
    // The name takes a count, its characters and a terminator: 2 * (8 + 2) = 20 bytes for
    // "Standard". The size stands inside the record, so it is worked out beforehand and must match
    // what PadTo leaves.
    const size_t size = RoundUp(sizeof(StdfBase) + 2 * (name.size() + 2) + upxs.size(), 2);
    out.Write(StdfBase{static_cast<u16>(kStdSti.Holding(head.sti) | head.flags),
                       static_cast<u16>(kStdKind.Holding(head.kind) | kStdIstdBase.Holding(head.istdBase)),
                       static_cast<u16>(kStdUpxCount.Holding(head.upxCount) | kStdIstdNext.Holding(head.istdNext)),
                       Narrow<u16>(size), 0});
    out.U16(static_cast<u16>(name.size())).TerminatedUtf16(name).Append(upxs).PadTo(2);
    return std;
}

Bytes StyleTemplate(u16 language) {
    Bytes stsh;
    ByteWriter out(stsh);
    out.U16(sizeof(Stshi)).Write(Stshi{15, sizeof(StdfBase), 1, 0x5B, 15, 2, {}});
    Bytes upxs;
    const Bytes chpx = StandardChpx(language);
    ByteWriter(upxs).U16(2).U16(0).U16(static_cast<u16>(chpx.size())).Append(chpx);
    const Bytes standard = MakeStd({0, kStdHasUpe, 1, 0x0FFF, 2, 0}, u"Standard", upxs);
    out.U16(static_cast<u16>(standard.size())).Append(standard);
    // Nine empty slots keep numbers 1 to 9 free and put the font style at 10, the value of
    // kDefaultParagraphFont.
    EmptySlots(out, 9);
    const Bytes font = MakeStd({65, kStdHasUpe, 2, 0x0FFF, 1, 10}, u"Absatz-Standardschriftart", Bytes{0, 0});
    out.U16(static_cast<u16>(font.size())).Append(font);
    EmptySlots(out, 5);
    return stsh;
}

std::array<u32, 17> TemplateSlots(ByteSpan stsh) {
    std::array<u32, 17> slots{};
    ByteReader reader(stsh, ErrorCode::kInternal);
    reader.Skip(2 + sizeof(Stshi));
    for (u32& slot : slots) {
        slot = static_cast<u32>(reader.Position());
        if (reader.AtEnd()) break;
        // An empty slot has size 0 and is passed in two bytes. The seventeenth entry receives the
        // end of the template.
        reader.Skip(reader.Peek<le16>() + 2u);
    }
    return slots;
}

}  // namespace pvword::fltexp

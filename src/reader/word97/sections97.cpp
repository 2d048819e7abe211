/*
 * Fills the section table, the state's current section properties, the page values of the document
 * record and the header table from the table and document streams. For each section the properties
 * start from a reset state, take the SEPX and then the modifier of the piece with the section's
 * mark, and are copied into the section's entry. That state is shared by all sections, so they are
 * read one at a time and in order. The header table comes last, because its size check depends on
 * the number of sections.
 */
#include "reader/word97/sections97.h"

#include <cstddef>

#include "common/msdoc/sed.h"
#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

// The SED of WinWord 1.x and 2.0 is fn and fcSepx alone.
constexpr size_t kShortSedSize = 6;
constexpr u8 kSectionFilter = kSectionPart;

void ApplySepx(const Word97Document& document, const SectionReading& reading, u32 fcSepx) {
    if (fcSepx == Sed::kNoSepx) return;
    // [MS-DOC] Sepx: a count of bytes and the grpprl; WinWord 1.x and 2.0 count in one byte.
    const StreamBytes& stream = document.streams.document;
    const u64 countSize = reading.shortSeds ? 1 : 2;
    Bytes gathered;
    // The length is copied out of the first read before gathered serves as the buffer of the
    // second.
    ByteReader count(stream.Read(fcSepx, countSize, gathered));
    const u16 length = reading.shortSeds ? count.U8() : count.U16();
    if (length == 0) return;
    const ByteSpan grpprl = stream.Read(fcSepx + countSize, length, gathered);
    reading.grpprl.ApplyGrpprl(reading.sectionState, grpprl, kSectionFilter);
}

// The modifier of the piece that holds the section's mark applies to the whole section.
void ApplyPieceOfMark(const Word97Document& document, const SectionReading& reading, u32 endCp) {
    // The mark is the character just before endCp, so a piece that ends exactly at endCp still
    // holds it.
    const std::optional<u32> piece = document.pieces.FindEndingAtOrAfter(endCp);
    if (!piece) return;
    const Bytes sprms = reading.pieceSprms(document.pieces, document.streams.table, document.pieces.At(*piece).prm);
    if (!sprms.empty()) reading.grpprl.ApplyGrpprl(reading.sectionState, sprms, kSectionFilter);
}

void ReadSectionTable(const Word97Document& document, const SectionReading& reading, u32 count) {
    const FcLcb plc = document.header.at.plcfSed;
    ByteReader table = ByteReader(document.streams.table, ErrorCode::kRead).Seek(plc.fc).Sub(plc.lcb);
    const Vector<le32> cps = table.ReadArray<le32>(u64{count} + 1);
    const size_t sedSize = reading.shortSeds ? kShortSedSize : sizeof(Sed);
    const ByteReader seds = table.Sub(u64{count} * sedSize);
    reading.sections.Init(count, reading.current.defaults);
    for (u32 s = 0; s < count; ++s) {
        // Without the reset, properties that this section's SEPX leaves out would carry over from
        // the section before.
        reading.sectionState.Reset(kSectionPart);
        ApplySepx(document, reading, seds.At(s * sedSize + offsetof(Sed, fcSepx)).U32());
        SectionEntry& section = reading.sections.At(s);
        section.endCp = cps[s + 1];
        ApplyPieceOfMark(document, reading, section.endCp);
        CWSep& sep = reading.sectionState.sep;
        // A section that does not restart its numbering takes over the start of the one before: if
        // section 0 restarts at 5, section 1 gets 5 as well. This needs the sections in ascending
        // order.
        if (!sep.fPgnRestart) sep.pgnStart = s == 0 ? 1 : reading.sections.At(s - 1).sep.pgnStart;
        section.sep = sep;
        FixSectionProps(section, reading.sectionOptions);
    }
}

void ReadHeaderTable(const Word97Document& document, const SectionReading& reading) {
    const FcLcb plc = document.header.at.plcfHdd;
    // One section needs 6 + 7 = 13 CPs, or 52 bytes; two need 19, or 76 bytes. A shorter table is
    // ignored, and the headers stay unassigned.
    const u64 needed = reading.olderHeaders ? 8 : (6 * u64{reading.sections.Count()} + 7) * 4;
    if (document.header.StoryLength(StoryKind::kHeaders) == 0 || plc.lcb < needed) return;
    ByteReader table = ByteReader(document.streams.table, ErrorCode::kRead).Seek(plc.fc);
    Vector<u32> cps;
    for (const le32 cp : table.ReadArray<le32>(plc.lcb / 4)) cps.push_back(cp);
    if (reading.olderHeaders) {
        Vector<u8> sectionFlags;
        for (const SectionEntry& section : reading.sections.All()) sectionFlags.push_back(section.sep.grpfIhdt);
        return reading.headers.AssignOlder(cps, document.dop.headerFlags, sectionFlags);
    }
    // Repeating the last CP adds an empty range at the end; the size check above ensures that
    // there is a last CP.
    cps.push_back(cps.back());
    reading.headers.Assign(std::move(cps));
}

void TakeFirstPage(const SectionReading& reading) {
    const CWSep& first = reading.sections.At(0).sep;
    HostObjectRecord& page = reading.page;
    page.pageWidth = first.xaPage;
    page.pageHeight = first.yaPage;
    page.leftMargin = static_cast<u16>(first.dxaLeft);
    page.topMargin = static_cast<u16>(first.dyaTop);
    page.rightMargin = static_cast<u16>(first.dxaRight);
    page.bottomMargin = static_cast<u16>(first.dyaBottom);
}

}  // namespace

void ReadSections97(const Word97Document& document, const SectionReading& reading) {
    const FcLcb plc = document.header.at.plcfSed;
    // The closing CP takes 4 bytes and the rest is one CP and one SED per section: with short
    // SEDs, 24 bytes give (24 - 4) / 10 = 2. Testing for less than 4 first keeps the unsigned
    // subtraction from wrapping.
    const u32 count = plc.lcb < 4 ? 0 : (plc.lcb - 4) / (4 + (reading.shortSeds ? kShortSedSize : sizeof(Sed)));
    if (count != 0) {
        ReadSectionTable(document, reading, count);
    } else {
        // A document without a section table still gets one section with default properties, so
        // that At(0) is valid below.
        reading.sections.Init(1, reading.current.defaults);
        FixSectionProps(reading.sections.At(0), reading.sectionOptions);
    }
    CFSectionTable& sections = reading.sections;
    sections.SetCurrent(0);
    reading.current.sep = sections.At(0).sep;
    if (sections.Count() > 1) sections.SetNextBreak(sections.At(0).endCp);
    TakeFirstPage(reading);
    ReadHeaderTable(document, reading);
}

}  // namespace pvword

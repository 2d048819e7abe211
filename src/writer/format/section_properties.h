#pragma once

#include <optional>

#include "platform/base/containers.h"
#include "writer/file/fib_image.h"

// [MS-DOC] 2.8.26 PlcfSed, 2.8.16 PlcfHdd and 2.9.243 Sepx: where the sections begin, where their header stories
// are, and each section's properties.
namespace pvword::fltexp {

// The host's page-border block of a section.
struct PageBorders {
    struct Side {
        i16 width = 0;  // twips; a side is there when above 0
        u16 distance = 0;
        u32 colour = 0;
    };
    Side left, top, right, bottom;
    bool fromText = false;  // measured from the text, else from the page edge
    bool aroundHeader = false;
    bool aroundFooter = false;
    bool firstPageOnly = false;
    bool allButFirstPage = false;
};

// One section of the document as its properties are written.
struct SectionLayout {
    u32 startCp = 0;
    u32 pageWidth = 12240, pageHeight = 15840;
    u32 left = 1800, top = 1440, right = 1800, bottom = 1440;
    u32 headerDistance = 720, footerDistance = 720;
    u32 firstPageNumber = 1;
    bool titlePage = false;
    bool restartNumbering = false;
    bool continuous = false;  // starts without a new page
    bool landscape = false;
    u32 columns = 1;
    bool lineBetween = false;
    bool evenlySpaced = true;
    u32 columnSpacing = 0;  // of evenly spaced columns
    Vector<u32> widths;     // of columns that are not evenly spaced
    Vector<u32> spacings;   // one fewer than widths
    std::optional<PageBorders> borders;
};

// The page-border options that the first bordered section sets for the whole document.
struct DocumentBorderOptions {
    bool aroundHeader = true;
    bool aroundFooter = true;
};

class CFSectionTable {
public:
    // PlcfSed with open SEDs, and PlcfHdd when header stories were written (hdd not empty).
    void WritePlcfSed(WordStream& table, FibImage& fib, std::span<const SectionLayout> sections, u32 lastCp,
                      std::span<const u32> hdd);
    // One Sepx per section in "WordDocument", its position patched into its SED.
    void WriteSectionProperties(WordStreams& streams, std::span<const SectionLayout> sections);

    const DocumentBorderOptions& BorderOptions() const { return m_borderOptions; }

private:
    Bytes BuildSepx(const SectionLayout& section);
    void NoteBorderOptions(const PageBorders& borders);

    u32 m_plcfSed = 0;
    DocumentBorderOptions m_borderOptions;
    bool m_borderOptionsSettled = false;
    bool m_borderOptionsFromEdge = false;
};

}  // namespace pvword::fltexp

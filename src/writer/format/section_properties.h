#pragma once

#include <span>

#include "platform/base/containers.h"
#include "writer/file/fib_image.h"
#include "writer/host/document_settings.h"
#include "writer/host/section.h"

// [MS-DOC] 2.8.26 PlcfSed, 2.8.16 PlcfHdd and 2.9.243 Sepx: where the sections begin, where their header stories
// are, and each section's properties.
namespace pvword::fltexp {

// The page-border options that the first bordered section sets for the whole document (the Dop's).
struct DocumentBorderOptions {
    bool aroundHeader = true;
    bool aroundFooter = true;
};

class CFSectionTable {
public:
    // PlcfSed with its SEDs still open; PlcfHdd too when header stories were written (hdd not empty).
    void WritePlcfSed(WordStream& table, FibImage& fib, std::span<const FE_SECTION> sections, u32 lastCp,
                      std::span<const u32> hdd);
    // One Sepx per section in "WordDocument", its position patched into the section's SED.
    void WriteSectionProperties(WordStreams& streams, std::span<const FE_SECTION> sections);

    const DocumentBorderOptions& BorderOptions() const { return m_options; }

    // The grpprl of a section's Sepx.
    Bytes BuildSepx(const FE_SECTION& section);

private:
    void WritePageBorders(ByteWriter& out, const HostBorderBlock& borders) const;
    void NoteBorderOptions(const HostBorderBlock& borders);

    u32 m_plcfSed = 0;
    DocumentBorderOptions m_options;
    bool m_measuredFromTextSeen = false;
    bool m_measuredFromEdgeSeen = false;
};

}  // namespace pvword::fltexp

/*
 * Assembles the document handed to the host from the main parts and the finished sections.
 * FinishSections runs before the renumbering, because the header and footer stories to renumber
 * exist only in the section records it returns.
 */
#include "reader/result/result_block.h"

#include "hostblock/text_block_edits.h"
#include "reader/result/header_merge.h"

namespace pvword {

HostDocument BuildHostDocument(Vector<HostTextBlock> mainParts, Vector<SectionEntry>& sections, CFObjectRecord record,
                               u16 version, bool facingPages, bool renumberIds) {
    HostDocument document;
    document.version = version;
    document.record = std::move(record);
    document.sections = FinishSections(sections, facingPages);
    // The main parts pass through one renumbering state in their order, with no restart between
    // them; Restart comes before each header or footer story. Slots without a story are skipped.
    if (renumberIds) {
        RecordIdRenumbering renumbering;
        for (HostTextBlock& part : mainParts) renumbering.Renumber(part);
        for (HostSection& section : document.sections) {
            for (std::optional<HostTextBlock>& story : section.stories) {
                if (!story) continue;
                renumbering.Restart();
                renumbering.Renumber(*story);
            }
        }
    }
    document.parts = std::move(mainParts);
    return document;
}

}  // namespace pvword

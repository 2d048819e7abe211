#include "reader/result/result_block.h"

#include "platform/base/arithmetic.h"
#include "reader/result/header_merge.h"

namespace pvword {

void PartIdRenumbering::Renumber(HostTextBlock& block) {
    Map<u16, u16> ids;
    for (FI_CHARRUN& run : block.charRuns) {
        if (run.recordId == 0) continue;
        auto [at, added] = ids.try_emplace(run.recordId, u16{0});
        if (added) at->second = Narrow<u16>(u32{m_counter} + 1), ++m_counter;
        run.recordId = at->second;
    }
    for (HostPart& record : block.partRecords) {
        const auto found = ids.find(record.head.id);
        record.head.id = found == ids.end() ? 0 : found->second;
    }
}

HostDocument BuildHostDocument(Vector<HostTextBlock> mainParts, Vector<SectionEntry>& sections, CFObjectRecord record,
                               u16 version, bool facingPages, bool renumberIds) {
    HostDocument document;
    document.version = version;
    document.record = std::move(record);
    document.sections = FinishSections(sections, facingPages);
    if (renumberIds) {
        PartIdRenumbering renumbering;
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

/*
 * Fits an empty story block to a given text, stretching its character run and cutting its
 * paragraph runs anew.
 */
#include "support/host_blocks.h"

namespace pvword::test {

HostTextBlock PlainBlock(WStringView text) {
    HostTextBlock block = EmptyStoryBlock();
    block.text = WString(text);
    const u16 terminator = static_cast<u16>(text.size() + 1);
    block.charRuns[0].count = terminator;
    block.paraRuns.clear();
    u16 first = 1;
    for (u16 position = 1; position <= terminator; ++position) {
        // "a\n" gives paragraphs 1-2 and 3-3: the terminator always closes one, even an empty one.
        if (position == terminator || text[position - 1] == u'\n') {
            block.paraRuns.push_back({.format = 1, .first = first, .last = position});
            first = position + 1;
        }
    }
    block.flags |= HostTextBlockHeader::kCharRunTails | HostTextBlockHeader::kParaRunTails;
    return block;
}

}  // namespace pvword::test

#pragma once

#include <memory>

#include "hostblock/host_text_block.h"
#include "platform/base/containers.h"

namespace pvword {

// One finished host text part. Copies share the block, which is not changed once the part is filed; whoever edits a
// part makes a new one.
class TextPart {
public:
    TextPart() = default;
    explicit TextPart(HostTextBlock block) : m_block(MakeShared<const HostTextBlock>(std::move(block))) {}

    bool Empty() const { return !m_block; }
    const HostTextBlock& Block() const { return *m_block; }
    // The characters of the text with its terminator, as the size of a part is counted.
    u32 Characters() const { return m_block ? static_cast<u32>(m_block->text.size()) + 1 : 0; }

private:
    std::shared_ptr<const HostTextBlock> m_block;
};

}  // namespace pvword

#include "writer/host/empty_story.h"

#include <array>

#include "hostblock/host_text_block.h"

namespace pvword::fltexp {
namespace {

// The host's empty story serialised once, into memory of its own, so that it outlives every call.
constexpr size_t kEmptyStorySize = 246;

std::array<u8, kEmptyStorySize> SerializeEmptyStory() {
    std::array<u8, kEmptyStorySize> bytes{};
    const HostTextBlock block = EmptyStoryBlock();
    Require(block.SerializedSize() == kEmptyStorySize, ErrorCode::kInternal);
    ByteWriter out(bytes);
    block.WriteTo(out);
    return bytes;
}

}  // namespace

ByteSpan EmptyHostTextBlock() {
    static const std::array<u8, kEmptyStorySize> block = SerializeEmptyStory();
    return block;
}

bool IsEmptyStory(ByteSpan story) { return story.data() == nullptr || story.data() == EmptyHostTextBlock().data(); }

}  // namespace pvword::fltexp

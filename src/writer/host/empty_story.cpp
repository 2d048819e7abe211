#include "writer/host/empty_story.h"

#include "hostblock/format_records.h"
#include "hostblock/text_block_records.h"
#include "platform/base/record.h"

namespace pvword::fltexp {
namespace {

// The block with its tables laid out as a text block of one run, one format, one paragraph and one paragraph format
// stores them: the heads in the fixed tables, the character format's tail in the first optional table.
struct EmptyBlockLayout {
    le32 lengthWord;
    le16 terminator;
    HostTextBlockHeader header;
    std::array<u8, kCharRunHeadSize> run;
    std::array<u8, kCharFormatHeadSize> format;
    std::array<u8, kParaRunHeadSize> paragraph;
    std::array<u8, kParaFormatHeadSize> paraFormat;
    std::array<u8, sizeof(FI_CHARFORMAT) - kCharFormatHeadSize> formatTail;
};
static_assert(sizeof(EmptyBlockLayout) == 246);

constexpr std::u16string_view kFace = u"Arial";
constexpr u8 kVariablePitchSwiss = 0x12;
constexpr u16 kSingleLineSpacing = 100;
constexpr u16 kTabInterval = 1134;

FI_CHARFORMAT ArialFormat() {
    FI_CHARFORMAT format{};
    format.height = -200;
    format.weight = FI_CHARFORMAT::kNormal;
    format.quality = FI_CHARFORMAT::kDefaultQuality;
    format.pitchAndFamily = kVariablePitchSwiss;
    std::ranges::copy(kFace, format.faceName8.begin());
    std::ranges::copy(kFace, format.faceName.begin());
    return format;
}

FI_PARAFORMAT TabbedParagraph() {
    FI_PARAFORMAT format{};
    format.lineSpacing = kSingleLineSpacing;
    for (size_t stop = 0; stop < format.tabs.size(); ++stop) {
        format.tabs[stop] = {TabStop::kLeft, static_cast<u16>(kTabInterval * (stop + 1))};
    }
    return format;
}

template <size_t kCount, class T>
std::array<u8, kCount> Slice(const T& record, size_t from = 0) {
    std::array<u8, kCount> bytes{};
    CopyBytes(bytes, BytesOf(record).subspan(from, kCount));
    return bytes;
}

EmptyBlockLayout BuildEmptyBlock() {
    EmptyBlockLayout block{};
    block.lengthWord = kTextWidth.Holding(kUtf16Text);
    block.header.size = sizeof(EmptyBlockLayout) - offsetof(EmptyBlockLayout, header) - sizeof(le32);
    block.header.charRunCount = block.header.charFormatCount = 1;
    block.header.paraRunCount = block.header.paraFormatCount = 1;
    block.header.flags = HostTextBlockHeader::kCharFormatTails;
    FI_CHARRUN run{};
    run.format = run.first = run.count = 1;
    run.color = FI_CHARRUN::kAutomaticColor;
    run.shading = FI_CHARRUN::kNoShading;
    block.run = Slice<kCharRunHeadSize>(run);
    const FI_CHARFORMAT format = ArialFormat();
    block.format = Slice<kCharFormatHeadSize>(format);
    block.formatTail = Slice<sizeof(block.formatTail)>(format, kCharFormatHeadSize);
    FI_PARARUN paragraph{};
    paragraph.format = paragraph.first = paragraph.last = 1;
    block.paragraph = Slice<kParaRunHeadSize>(paragraph);
    block.paraFormat = Slice<kParaFormatHeadSize>(TabbedParagraph());
    return block;
}

}  // namespace

ByteSpan EmptyHostTextBlock() {
    static const EmptyBlockLayout block = BuildEmptyBlock();
    return BytesOf(block);
}

bool IsEmptyStory(ByteSpan story) { return story.data() == nullptr || story.data() == EmptyHostTextBlock().data(); }

}  // namespace pvword::fltexp

/*
 * Reads a text box's payload in the order it is laid out: header, text parts, then an optional
 * record with look and styles. ReadTextFrame walks the parts to find where that record begins.
 * MapFrameStyles later ties the box's styles to the document's, which must have been read by then.
 */
#include "writer/host/text_frames.h"

#include "hostblock/object_record.h"
#include "hostblock/text_block.h"
#include "platform/base/byte_reader.h"

namespace pvword::fltexp {
namespace {

// A payload too short for a document block with its record holds no text box.
constexpr size_t kShortestFrame = 14;

void ReadLook(const HostObjectRecord& header, FrameLook& look) {
    // The margins are stored unsigned but are signed values: 0xFFFF means -1.
    look.margins = {static_cast<i16>(u16{header.leftMargin}), static_cast<i16>(u16{header.topMargin}),
                    static_cast<i16>(u16{header.rightMargin}), static_cast<i16>(u16{header.bottomMargin})};
    look.fillColor = header.pageColor;
    look.lineWidth = header.lineWidth;
}

void ReadFrameStyles(const HostObjectRecordView& record, TextFrame& frame) {
    for (const ByteSpan subRecord : SubRecords(record)) {
        std::optional<FE_STYLE> style = ReadStyleRecord(subRecord);
        if (!style) {
            // Styles are found by position, so dropping just the bad one would shift the ids after
            // it; the whole list goes instead.
            frame.styles.clear();
            return;
        }
        frame.styles.push_back(std::move(*style));
    }
}

}  // namespace

std::optional<TextFrame> ReadTextFrame(ByteSpan payload) {
    ByteReader block(payload, ErrorCode::kInternal);
    if (!block.Has(std::max(sizeof(HostDocumentHeader), kShortestFrame + 1))) return std::nullopt;
    const auto header = block.Read<HostDocumentHeader>();
    if (header.partCount == 0 || header.headerLength < sizeof(HostDocumentHeader) ||
        header.headerLength >= payload.size()) {
        return std::nullopt;
    }
    TextFrame frame;
    frame.parts = payload.subspan(header.headerLength);
    frame.partCount = header.partCount;
    block.Seek(header.headerLength);
    CFTextBlock part;
    // The parts are parsed here only for their sizes and to have them checked; the frame keeps the
    // raw bytes and the count.
    for (u16 index = 0; index < header.partCount; ++index) {
        part.Parse(block.Rest());
        block.Skip(part.Block().size());
    }
    // The parts end with a u32 0; the record's size word and the record follow.
    if (!block.Has(2 * sizeof(le32))) return frame;
    block.Skip(sizeof(le32));
    const u32 recordSize = block.Read<le32>();
    if (!block.Has(recordSize)) return frame;
    if (const std::optional<HostObjectRecordView> record = ReadObjectRecord(block.Take(recordSize))) {
        ReadLook(record->header, frame.look);
        ReadFrameStyles(*record, frame);
    }
    return frame;
}

StyleIdMap MapFrameStyles(const TextFrame& frame, const CFHostStyles& styles) {
    // Slot 0 stands for id 0, so the style at index 0 lands at id 1. Two styles, the first equal
    // to entry 4 and the second unknown, give 0, 4, 1.
    StyleIdMap map{0};
    for (const FE_STYLE& style : frame.styles) {
        const u32 entry = styles.FindStyleEntry(style);
        map.push_back(entry != 0 ? entry : 1);
    }
    return map;
}

}  // namespace pvword::fltexp

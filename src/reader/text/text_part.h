#pragma once

#include <memory>

#include "hostblock/format_records.h"
#include "hostblock/text_block_records.h"
#include "platform/base/containers.h"

namespace pvword {

// The contents of one finished text part, as its HostTextBlock will hold them.
struct PartContent {
    WString text;  // with its terminating NUL
    Vector<FI_CHARRUN> charRuns;
    Vector<FI_CHARFORMAT> charFormats;
    Vector<FI_PARARUN> paraRuns;
    Vector<FI_PARAFORMAT> paraFormats;
    Bytes partRecords;  // HostPartRecords with their data, in order of addition
    u16 partRecordCount = 0;
    Vector<FI_SECTIONRUN> sectionRuns;  // main-text parts only
    Vector<WString> names;              // the part's string pool, in id order
    u16 flags = 0;                      // HostTextBlockHeader::flags
    u32 baseCodePage = 0;               // for the document record of the older formats

    u32 Characters() const { return static_cast<u32>(text.size()); }
};

// One finished host text part. Copies share the contents, which are not changed once the part is filed; whoever
// edits a part makes a new one.
class TextPart {
public:
    TextPart() = default;
    explicit TextPart(PartContent content) : m_content(MakeShared<const PartContent>(std::move(content))) {}

    bool Empty() const { return !m_content; }
    const PartContent& Content() const { return *m_content; }
    // The characters of the text with its terminator, as a part's size is counted.
    u32 Characters() const { return m_content ? m_content->Characters() : 0; }

private:
    std::shared_ptr<const PartContent> m_content;
};

// The HostTextBlock of a part: its byte size, and its bytes written into room of exactly that size.
u32 SerializedSize(const PartContent& part);
void Serialize(const PartContent& part, MutableByteSpan room);
Bytes Serialize(const PartContent& part);

}  // namespace pvword

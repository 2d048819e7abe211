#include "writer/host/document_header.h"

#include "hostblock/object_record.h"
#include "hostblock/text_block.h"
#include "platform/base/byte_reader.h"
#include "platform/os/global_memory.h"
#include "platform/os/memory_probe.h"

namespace pvword::fltexp {
namespace {

// An inconsistent host block is an internal error, as the host made it.
constexpr ErrorCode kInconsistent = ErrorCode::kInternal;

// A caller's string of unknown length is read no further than its memory can be read.
WString CallerString(const char16_t* text) {
    if (!text) return {};
    return Utf16UpToNul({reinterpret_cast<const u8*>(text), os::ReadableBytesAt(text)});
}

// A string of the record is taken when it is not empty and ends before its field does.
WString FittingString(const WString& text, u16 byteLength) {
    return !text.empty() && text.size() < byteLength / 2u ? text : WString();
}

// Where the document record's size word stands: after the main-text parts and the u32 0 that closes them, or,
// when the header names a list of records before the record, after that list.
ByteReader RecordPosition(const CFHostDocument& host) {
    ByteReader block(host.Bytes(), kInconsistent);
    const HostDocumentHeader& header = host.Header();
    if (header.listCount != 0) {
        block.Seek(header.listOffset);
        for (u16 index = 0; index < header.listCount; ++index) block.Skip(block.Read<HostListRecord>().dataLength);
        return block;
    }
    block.Seek(host.FirstPartOffset());
    CFTextBlock part;
    for (u16 index = 0; index < header.partCount; ++index) {
        part.Parse(block.Rest());
        block.Skip(part.Block().size());
    }
    block.Skip(sizeof(le32));
    return block;
}

}  // namespace

WString ReadTitleHandle(HGLOBAL title) {
    CFGlobalMem holder;
    holder.Borrow(title);
    const size_t size = holder.Size();
    if (size <= sizeof(char16_t)) return {};
    try {
        return Utf16UpToNul({holder.Lock(), size});
    } catch (...) {
        return {};
    }
}

void CFDocumentHeader::TakeCallerSettings(const FilterParams& params) {
    TakeCallerPage(params, m_settings);
    if ((params.options & PV_OPTION_TITLE) && params.title) m_settings.title = ReadTitleHandle(params.title);
    m_settings.baseLocation = CallerString(params.hyperlinkBase);
}

void CFDocumentHeader::ReadDocumentHeader(const CFHostDocument& host, const FilterParams* params,
                                          CFHostStyles& styles) {
    if (params) TakeCallerSettings(*params);
    ByteReader block = RecordPosition(host);
    ReadRecord(block.Take(block.U32()), styles);
    m_linkBase.SetBase(m_settings.baseLocation);
    const u16 sectionCount = block.U16();
    if (sectionCount != 0) ParseHostSectionRecords(m_sectionViews, block.Rest(), sectionCount);
    m_page = SettlePage(m_settings);
}

void CFDocumentHeader::ReadRecord(ByteSpan record, CFHostStyles& styles) {
    const std::optional<HostObjectRecordView> view = ReadObjectRecord(record);
    if (!view) return;
    styles.ReadStyleEntries(view->data, view->header.subRecordCount);
    ReadNameList(view->trailing, view->header.stringCount, view->header.trailingLength);
    TakeRecordPage(view->header, m_settings);
    if (m_settings.title.empty()) m_settings.title = FittingString(view->title, view->header.titleLength);
    if (m_settings.baseLocation.empty()) {
        m_settings.baseLocation = FittingString(view->location, view->header.locationLength);
    }
}

void CFDocumentHeader::ReadNameList(ByteSpan names, u16 count, u32 areaLength) {
    ByteReader reader(names.first(std::min<size_t>(names.size(), areaLength)), kInconsistent);
    for (u16 index = 0; index < count; ++index) m_names.push_back(reader.TerminatedUtf16());
}

}  // namespace pvword::fltexp

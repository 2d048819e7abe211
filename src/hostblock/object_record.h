#pragma once

#include <optional>

#include "hostblock/document_records.h"
#include "platform/base/byte_writer.h"
#include "pvword/platform.h"

// Host object records (document_records.h), the document record above all: built here, checked and read back.
namespace pvword {

// The header of a document record with the default page: Letter with the usual margins, no page colour.
void SetDefaultPageSetup(HostObjectRecord& header);

class CFObjectRecord {
public:
    CFObjectRecord();

    // The page setup and the other record-kind fields are the caller's; the lengths and counts are kept here.
    HostObjectRecord& Header() { return m_header; }
    const HostObjectRecord& Header() const { return m_header; }
    u32 SerializedSize() const { return m_size; }

    WStringView Title() const { return m_title; }
    WStringView Location() const { return m_location; }
    void SetTitle(WStringView title) { SetString(m_title, m_header.titleLength, title); }
    void SetTitleZ(const char16_t* title) { SetTitle(title ? WStringView(title) : WStringView()); }
    void SetLocation(WStringView location) { SetString(m_location, m_header.locationLength, location); }

    // The sub-records, each beginning with its own u32 length; an empty blob or a count of 0 holds none.
    void SetData(u32 count, Bytes data);
    // The trailing strings, each with its terminator.
    void SetStringList(const Vector<WString>& strings);

    // The record's size word and the record.
    void WriteTo(ByteWriter& out) const;
    // Without the strings, and with nothing in the header but the lengths and counts: the form of layout records.
    void WriteBlobsTo(ByteWriter& out) const;

private:
    void SetString(WString& held, le16& length, WStringView text);

    HostObjectRecord m_header{};
    u32 m_size = sizeof(HostObjectRecord);
    WString m_location;
    WString m_title;
    Bytes m_data;
    Bytes m_trailing;
};

// A received record, from its header on, whose lengths agree with the `available` bytes.
bool IsValidObjectRecord(ByteSpan available);

struct HostObjectRecordView {
    HostObjectRecord header;
    WString title;  // without its terminator
    WString location;
    ByteSpan data;      // the sub-records
    ByteSpan trailing;  // the trailing strings
};

// A record, from its header on, that IsValidObjectRecord accepts; else nothing.
std::optional<HostObjectRecordView> ReadObjectRecord(ByteSpan available);

// The sub-records of a record's data, each with its length word; the data must have been checked.
Vector<ByteSpan> SubRecords(const HostObjectRecordView& record);

// The strings one after another, each with its terminator.
void SerializeStringList(const Vector<WString>& strings, ByteWriter& out);

// A new moveable, zeroed block of global memory holding the text and its terminator, which the caller then owns; an
// empty text gives null. False, with nothing allocated, when memory runs out.
bool WStringToGlobal(WStringView text, HGLOBAL& block);

}  // namespace pvword

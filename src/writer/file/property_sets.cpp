/*
 * Writes the document's two property sets: the summary with title and application name, and the
 * document summary with hyperlinks and link base. The summary's code page follows from its title,
 * while the second set uses the ANSI code page and is left out when it would have nothing to hold.
 */
#include "writer/file/property_sets.h"

#include "platform/os/code_page.h"
#include "platform/storage/property_set_writer.h"

namespace pvword::fltexp {
namespace {

// [MS-OLEPS] 2.21 PIDSI and 2.22 PIDDSI.
constexpr u32 kTitleProperty = 0x02;
constexpr u32 kApplicationNameProperty = 0x12;
constexpr u32 kHyperlinksChangedProperty = 0x16;

constexpr u16 kCodePageUtf8 = 65001;

// The title in the ANSI code page when every character has a byte there, else the whole set goes in UTF-8, so
// that no character of the title is lost.
struct EncodedTitle {
    String bytes;
    u16 codePage;
};

EncodedTitle EncodeTitle(WStringView title) {
    EncodedTitle encoded{{}, static_cast<u16>(os::kAnsiCodePage)};
    bool lost = false;
    // Both tests are needed: a conversion can succeed and still have put '?' for a character.
    // Under code page 1252 the title "日" sets lost and is stored as the UTF-8 bytes E6 97 A5.
    if (os::WideToMultiByte(encoded.codePage, title, encoded.bytes, '?', &lost) && !lost) return encoded;
    encoded = {{}, kCodePageUtf8};
    // If this fails too, the bytes are emptied and WriteSummaryInfo leaves the title out.
    if (!os::WideToMultiByte(encoded.codePage, title, encoded.bytes)) encoded.bytes.clear();
    return encoded;
}

// The terminator is counted: "ab" gives 2 * 2 + 2 = 6 bytes. The span points into the string,
// which must outlive it.
ByteSpan BytesOfWide(const WString& text) { return {reinterpret_cast<const u8*>(text.c_str()), 2 * text.size() + 2}; }

}  // namespace

String ApplicationName() { return String("PV_WORD ") + PVWORD_VERSION; }

void CFPropertySets::WriteSummaryInfo(WriterStorage& root, WStringView title) const {
    const EncodedTitle encoded = EncodeTitle(title);
    PropertySetWriter set(encoded.codePage);
    PropertySectionWriter& summary = set.Section(kSummaryInformation);
    if (!encoded.bytes.empty()) summary.Set(kTitleProperty, PropertyValue::Narrow(BytesOf(encoded.bytes)));
    summary.Set(kApplicationNameProperty, PropertyValue::Narrow(BytesOf(ApplicationName())));
    WritePropertySet(root, set);
}

void CFPropertySets::WriteDocSummaryInfo(WriterStorage& root, WStringView hyperlinkBase) const {
    const Bytes links = m_hyperlinks.Blob();
    if (links.empty() && hyperlinkBase.empty()) return;
    PropertySetWriter set(static_cast<u16>(os::kAnsiCodePage));
    if (!links.empty())
        set.Section(kDocSummaryInformation).Set(kHyperlinksChangedProperty, PropertyValue::Boolean(false));
    // At least one of the two values is present here, so this section is never empty.
    PropertySectionWriter& user = set.Section(kUserDefinedProperties);
    if (!links.empty()) user.SetNamed("_PID_HLINKS", PropertyValue::Blob(links));
    // The view need not end in a terminator, so it is copied into a WString that has one; that
    // temporary lives until the end of the statement.
    if (!hyperlinkBase.empty())
        user.SetNamed("_PID_LINKBASE", PropertyValue::Blob(BytesOfWide(WString(hyperlinkBase))));
    WritePropertySet(root, set);
}

}  // namespace pvword::fltexp

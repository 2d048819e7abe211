#include "platform/ole/hyperlink_moniker.h"

#include <algorithm>

#include "platform/os/code_page.h"
#include "platform/storage/class_id.h"

namespace pvword {
namespace {

constexpr std::array<u8, 8> kOleTail = {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr ClassId kUrlMonikerClassId =
    ClassId::Of(0x79EAC9E0, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B});
constexpr ClassId kFileMonikerClassId = ClassId::Of(0x00000303, 0, 0, kOleTail);

// [MS-OSHARED] 2.3.7.8 FileMoniker: the fields between the ANSI path and its Unicode form.
struct FileMonikerMiddle {
    le16 endServer = 0xFFFF;  // not a UNC path whose server part is counted
    le16 versionNumber = 0xDEAD;
    Reserved<16> reserved1{};
    Reserved<4> reserved2{};
};
static_assert(sizeof(FileMonikerMiddle) == 24);

// Marks the Unicode path that follows in a file moniker's extension.
constexpr u16 kUnicodePathKey = 3;

constexpr WStringView kParentDirectory = u"..\\";

bool ReadFileMoniker(ByteReader& reader, WString& address) {
    if (!reader.Has(6)) return false;
    const u16 parents = reader.U16();
    const u32 ansiLength = reader.U32();
    if (!reader.Has(u64{ansiLength} + sizeof(FileMonikerMiddle) + 4)) return false;
    const ByteSpan ansiPath = BytesUpToNul(reader.Take(ansiLength));
    reader.Skip(sizeof(FileMonikerMiddle));
    WString path;
    if (const u32 extensionSize = reader.U32(); extensionSize != 0) {
        if (extensionSize < 6 || !reader.Has(extensionSize)) return false;
        ByteReader extension = reader.Sub(extensionSize);
        const u32 pathBytes = extension.U32();
        if (extension.U16() != kUnicodePathKey || pathBytes % 2 != 0 || !extension.Has(pathBytes)) return false;
        path = extension.Utf16(pathBytes / 2);
    } else {
        os::MultiByteToWide(os::kAnsiCodePage, ansiPath, path);
    }
    address.clear();
    for (u16 i = 0; i < parents; ++i) address += kParentDirectory;
    address += path;
    return true;
}

// The URL runs to its NUL; the optional fields after it (serial GUID, version, flags) are left alone.
bool ReadUrlMoniker(ByteReader& reader, WString& address) {
    if (!reader.Has(4)) return false;
    const u32 length = reader.U32();
    if (!reader.Has(length)) return false;
    address = Utf16UpToNul(reader.Take(length));
    return true;
}

bool IsSchemeCharacter(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
}

// "scheme:" with a scheme of two characters or more: a single letter is a drive.
bool HasScheme(WStringView address) {
    const size_t colon = address.find(u':');
    if (colon == WStringView::npos || colon < 2) return false;
    const WStringView scheme = address.substr(0, colon);
    return std::ranges::all_of(scheme, IsSchemeCharacter) && scheme[0] > '9';
}

void WriteUrlMoniker(ByteWriter& writer, WStringView url) {
    writer.Write(kUrlMonikerClassId).U32(static_cast<u32>(2 * (url.size() + 1))).TerminatedUtf16(url);
}

void WriteFileMoniker(ByteWriter& writer, WStringView path) {
    u16 parents = 0;
    while (path.starts_with(kParentDirectory) && parents < UINT16_MAX) {
        path.remove_prefix(kParentDirectory.size());
        ++parents;
    }
    String ansi;
    os::WideToMultiByte(os::kAnsiCodePage, path, ansi);
    writer.Write(kFileMonikerClassId).U16(parents).U32(static_cast<u32>(ansi.size() + 1));
    writer.Append(BytesOf(std::string_view(ansi))).U8(0).Write(FileMonikerMiddle{});
    // The Unicode form is kept for paths that the ANSI one may not hold.
    if (std::ranges::all_of(path, [](char16_t c) { return c < 0x80; })) {
        writer.U32(0);
        return;
    }
    const auto pathBytes = static_cast<u32>(2 * path.size());
    writer.U32(pathBytes + 6).U32(pathBytes).U16(kUnicodePathKey).Utf16(path);
}

// Addresses with a scheme are URLs, and so are relative references written with '/' alone, as Word stores them.
bool IsUrl(WStringView address) {
    return HasScheme(address) || (address.find(u'/') != WStringView::npos && address.find(u'\\') == WStringView::npos);
}

}  // namespace

bool ReadHyperlinkString(ByteReader& reader, WString& text) {
    if (!reader.Has(4)) return false;
    const u32 length = reader.U32();
    if (length > reader.Remaining() / 2) return false;
    text = Utf16UpToNul(reader.Take(u64{length} * 2));
    return true;
}

void WriteHyperlinkString(ByteWriter& writer, WStringView text) {
    writer.U32(static_cast<u32>(text.size() + 1)).TerminatedUtf16(text);
}

bool ReadHyperlinkMoniker(ByteReader& reader, WString& address) {
    if (!reader.Has(sizeof(ClassId))) return false;
    const auto classId = reader.Read<ClassId>();
    if (classId == kUrlMonikerClassId) return ReadUrlMoniker(reader, address);
    if (classId == kFileMonikerClassId) return ReadFileMoniker(reader, address);
    return false;
}

void WriteHyperlinkMoniker(ByteWriter& writer, WStringView address) {
    if (IsUrl(address)) {
        WriteUrlMoniker(writer, address);
    } else {
        WriteFileMoniker(writer, address);
    }
}

bool IsAbsoluteAddress(WStringView address) {
    const bool drive = address.size() >= 2 && address[1] == ':' &&
                       ((address[0] >= 'a' && address[0] <= 'z') || (address[0] >= 'A' && address[0] <= 'Z'));
    return HasScheme(address) || drive || address.starts_with(u"\\\\");
}

}  // namespace pvword

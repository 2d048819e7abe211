// Lists the storages and streams of compound files as the filter reads them, and writes sample files, so that
// scripts/storage-check can hold both against independent readers. Built by that script.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_writer.h"
#include "platform/storage/property_set.h"
#include "platform/storage/property_set_writer.h"

namespace pvword {
namespace {

// FNV-1a, 64 bits: enough to tell streams apart.
u64 Fingerprint(ByteSpan bytes) {
    // An empty stream leaves this start value unchanged, so its line shows size 0 and
    // cbf29ce484222325.
    u64 hash = 0xCBF29CE484222325;
    // The product wraps modulo 2^64, as unsigned arithmetic does, and the xor has to come before
    // the multiplication for the result to be FNV-1a.
    for (const u8 byte : bytes) hash = (hash ^ byte) * 0x100000001B3;
    return hash;
}

// Keeps a name on one line of plain ASCII and free of the path separator: u"\001Ole" becomes
// %0001Ole and a space %0020. '%' is escaped too, so that an escape can't be confused with literal
// text. Units are taken singly, so a surrogate pair gives two escapes.
std::string Escaped(WStringView name) {
    std::string text;
    for (const char16_t unit : name) {
        if (unit > 0x20 && unit < 0x7F && unit != '/' && unit != '%') {
            text += static_cast<char>(unit);
        } else {
            // Six bytes are used at most: '%', four digits, since a unit can't exceed FFFF, and
            // the terminator.
            char escape[8];
            std::snprintf(escape, sizeof escape, "%%%04X", static_cast<unsigned>(unit));
            text += escape;
        }
    }
    return text;
}

// Goes depth first, with the line of a storage before those of its contents. `path` is empty for
// the root and otherwise ends in '/', so names can simply be appended.
void List(const Storage& storage, const std::string& path) {
    for (const StorageElement& element : storage.Elements()) {
        const std::string name = path + Escaped(element.name);
        if (element.type == EntryType::kStorage) {
            std::printf("D\t%s\n", name.c_str());
            List(*storage.OpenStorage(element), name + "/");
            continue;
        }
        Bytes bytes;
        // A stream that can't be read costs one E line and the listing goes on. Errors from
        // Elements or OpenStorage are not caught here; they end the whole listing in ListFile.
        try {
            bytes = storage.OpenStream(element)->CopyAll();
        } catch (const CFError& error) {
            std::printf("E\t%s\t%u\n", name.c_str(), static_cast<unsigned>(error.code));
            continue;
        }
        std::printf("S\t%s\t%zu\t%016llx\n", name.c_str(), bytes.size(),
                    static_cast<unsigned long long>(Fingerprint(bytes)));
    }
}

// A path that can't be opened yields no bytes, so it reaches OpenCompoundFile as empty input.
// Lines printed before an error stay in the output, followed by an E line without a name.
int ListFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        List(OpenCompoundFile(bytes), "");
    } catch (const CFError& error) {
        std::printf("E\t%u\n", static_cast<unsigned>(error.code));
        return 2;
    }
    return 0;
}

std::string Hex(ByteSpan bytes) {
    std::string text;
    for (const u8 byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

// Numbers as signed or unsigned decimals by their type, text and blobs as hexadecimal bytes (UTF-16 for VT_LPWSTR).
std::string Printed(const PropertyValue& value) {
    // The type decides how the number is read: the low 16 bits FFFF print as -1 for kI2, while
    // types without a case of their own print the number unconverted.
    switch (value.type) {
        case VarType::kI2: return std::to_string(static_cast<i16>(value.number));
        case VarType::kI4:
        case VarType::kInt:
        case VarType::kError: return std::to_string(static_cast<i32>(value.number));
        // Hexadecimal keeps tabs, line ends and non-ASCII text out of the tab-separated output.
        case VarType::kLpwstr: return Hex(BytesOf(WStringView(value.text)));
        case VarType::kLpstr:
        case VarType::kBstr:
        case VarType::kBlob:
        case VarType::kClipboard:
        case VarType::kClsid: return Hex(value.bytes);
        default: return std::to_string(value.number);
    }
}

// Prints one P line per property of the two sets below. A set that is absent is skipped without a
// message, so a file with neither prints nothing and still returns 0.
int ListProperties(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        const Storage root = OpenCompoundFile(bytes);
        const std::pair<const char*, FormatId> sets[] = {{"summary", kSummaryInformation},
                                                         {"document", kDocSummaryInformation}};
        for (const auto& [name, id] : sets) {
            const auto section = ReadPropertySet(root, id);
            if (!section) continue;
            for (const Property& property : section->Properties()) {
                std::printf("P\t%s\t%u\t%u\t%s\n", name, property.id, static_cast<unsigned>(property.value.type),
                            Printed(property.value).c_str());
            }
        }
    } catch (const CFError& error) {
        std::printf("E\t%u\n", static_cast<unsigned>(error.code));
        return 2;
    }
    return 0;
}

// Repeatable contents that show misplaced blocks. The step of 13 alone repeats after 256 bytes, so
// 512-byte sectors would look alike; i / 509 shifts them. With seed 1, byte 0 is 1 and byte 512 is
// 1 + 6656 + 1, which is 2 modulo 256.
Bytes Filled(size_t size, u8 seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<u8>(seed + i * 13 + i / 509);
    return bytes;
}

void Save(const std::string& path, const CompoundFileWriter& writer) {
    const Bytes bytes = writer.Serialise();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void Nested(WriterStorage root) {
    root.SetClassId(ClassId::Of(0x00020906, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}));
    // The sizes fall on both sides of the 4096 bytes below which a compound file keeps a stream in
    // its mini stream: 9000 above, 700 below, and a stream with no bytes at all.
    root.CreateStream(u"WordDocument")->Write(Filled(9000, 1));
    root.CreateStream(u"1Table")->Write(Filled(700, 2));
    root.CreateStream(u"Empty");
    WriterStorage pool = *root.CreateStorage(u"ObjectPool");
    // Gives the names _1x to _9x, then _0xx, _1xx and _2xx; the extra x keeps 11 apart from 1.
    // Compound files order siblings by length before comparing characters, so _9x belongs before
    // _0xx, and names of two lengths exercise that.
    for (int i = 1; i <= 12; ++i) {
        WriterStorage object =
            *pool.CreateStorage(u"_" + WString(1, static_cast<char16_t>(u'0' + i % 10)) + WString(i / 10 + 1, u'x'));
        object.CreateStream(u"\001Ole")->Write(Filled(20, static_cast<u8>(i)));
        object.CreateStream(u"\003ObjInfo")->Write(Filled(6, static_cast<u8>(i)));
        object.CreateStorage(u"Deeper")->CreateStream(u"Contents")->Write(Filled(5000 + i, static_cast<u8>(i)));
    }
    PropertySetWriter summary;
    summary.Section(kSummaryInformation).Set(2, PropertyValue::Narrow(BytesOf(std::string_view("Title"))));
    summary.Section(kSummaryInformation).Set(18, PropertyValue::Narrow(BytesOf(std::string_view("PV_WORD 1.0"))));
    summary.Section(kSummaryInformation).Set(4, PropertyValue::Wide(u"\u0416uk"));
    summary.Section(kSummaryInformation).Set(12, PropertyValue::Integer(VarType::kFiletime, 116444736000000000));
    summary.Section(kSummaryInformation).Set(14, PropertyValue::Integer(VarType::kI4, 3));
    WritePropertySet(root, summary);
    PropertySetWriter document;
    document.Section(kDocSummaryInformation).Set(22, PropertyValue::Boolean(false));
    PropertySectionWriter& user = document.Section(kUserDefinedProperties);
    // The length is given because a view made from the bare literal would stop at the null: 9
    // units of text and the terminator make 10, a blob of 20 bytes.
    user.SetNamed("_PID_LINKBASE", PropertyValue::Blob(BytesOf(WStringView(u"http://a/\0", 10))));
    user.SetNamed("PVW Options", PropertyValue::Integer(VarType::kI4, 5));
    WritePropertySet(root, document);
}

// The file copied whole into a new one, as objects are copied into a document being written.
int CopyFile(const char* from, const char* to) {
    std::ifstream in(from, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        // Saving comes last, so a source that can't be read leaves the target file untouched.
        CompoundFileWriter copy;
        copy.Root().CopyFrom(OpenCompoundFile(bytes));
        Save(to, copy);
    } catch (const CFError& error) {
        std::printf("E\t%u\n", static_cast<unsigned>(error.code));
        return 2;
    }
    return 0;
}

// The folder has to exist already, since opening an output stream creates no directories.
int WriteSamples(const std::string& folder) {
    Save(folder + "/empty.cfb", CompoundFileWriter());
    CompoundFileWriter tiny;
    tiny.Root().CreateStream(u"Tiny")->Write(Filled(5, 9));
    Save(folder + "/tiny.cfb", tiny);
    CompoundFileWriter large;
    // These 10485760 bytes fill 20480 sectors of 512 bytes, whose allocation table takes 160
    // sectors. The header has room to list 109, so at that sector size the list has to continue
    // outside it.
    large.Root().CreateStream(u"Large")->Write(Filled(10 << 20, 3));
    large.Root().CreateStream(u"Small")->Write(Filled(100, 4));
    Save(folder + "/large.cfb", large);
    CompoundFileWriter nested;
    Nested(nested.Root());
    Save(folder + "/nested.cfb", nested);
    const Bytes nestedBytes = nested.Serialise();
    CompoundFileWriter copy;
    // The copy goes one level down, so its listing is that of nested.cfb with Copy/ before the
    // paths.
    copy.Root().CreateStorage(u"Copy")->CopyFrom(OpenCompoundFile(nestedBytes));
    Save(folder + "/copy.cfb", copy);
    return 0;
}

}  // namespace
}  // namespace pvword

int main(int argc, char** argv) {
    // Without an operand the command stays empty and matches nothing below; "copy" with a single
    // path falls through as well. Both end in the usage text and exit code 1, while 2 is left for
    // compound file errors.
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "list") return pvword::ListFile(argv[2]);
    if (command == "write") return pvword::WriteSamples(argv[2]);
    if (command == "properties") return pvword::ListProperties(argv[2]);
    if (command == "copy" && argc > 3) return pvword::CopyFile(argv[2], argv[3]);
    std::fprintf(stderr, "usage: storage-dump list FILE | properties FILE | copy FILE COPY | write FOLDER\n");
    return 1;
}

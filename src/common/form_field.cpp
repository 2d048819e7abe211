#include "common/form_field.h"

#include <algorithm>

#include "common/code_page.h"
#include "common/field_keywords.h"
#include "common/format_names.h"
#include "platform/base/arithmetic.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/record.h"

namespace pvword {
namespace {

// [MS-DOC] FFDataBits.
constexpr BitField kFfType{0, 2};
constexpr BitField kFfResult{2, 5};
constexpr BitField kFfOwnHelp{7, 1};
constexpr BitField kFfOwnStatus{8, 1};
constexpr BitField kFfProtected{9, 1};
constexpr BitField kFfFixedSize{10, 1};
constexpr BitField kFfTextType{11, 3};
constexpr BitField kFfRecalc{14, 1};
constexpr BitField kFfHasListBox{15, 1};

constexpr u32 kFfDataVersion = 0xFFFFFFFF;
constexpr u32 kFfTypeNone = 3;
constexpr u32 kTextTypeCount = 6;

// [MS-DOC] FFData up to its strings, in the Word 97 form.
struct FfDataHeader {
    le32 version;
    le16 bits;
    le16 cch;
    le16 hps;
};
static_assert(sizeof(FfDataHeader) == 10);

// The Word 6/95 form has no version and one more word.
struct FfData6Header {
    le16 bits;
    le16 cch;
    le16 hps;
    le16 reserved;
};
static_assert(sizeof(FfData6Header) == 8);

// The written strings are cut to these lengths; the status bar holds fewer characters than the others.
constexpr size_t kMaxStringLength = 255;
constexpr size_t kMaxStatusLength = 138;
constexpr size_t kMaxEntries = 25;
constexpr size_t kMaxEntryLength = 50;
// The extended string table of the entries: 0xFFFF, the count and no extra data.
constexpr u16 kExtendedSttb = 0xFFFF;

// [MS-DOC] Xstz: a count, the characters and a NUL.
WString ReadXstz(ByteReader& reader) {
    WString text = reader.Utf16(reader.U16());
    reader.Skip(2);
    return text;
}

void WriteXstz(ByteWriter& writer, WStringView text, size_t limit) {
    const WStringView kept = text.substr(0, limit);
    writer.U16(static_cast<u16>(kept.size())).Utf16(kept).U16(0);
}

// The Word 6/95 strings: a length byte and the bytes.
WString ReadCountedString6(ByteReader& reader, u32 codePage) {
    WString text;
    MultiByteToWString(text, reader.Take(reader.U8()), codePage);
    return text;
}

// The strings of the record also end with a NUL.
WString ReadString6(ByteReader& reader, u32 codePage) {
    WString text = ReadCountedString6(reader, codePage);
    reader.Skip(1);
    return text;
}

}  // namespace

void FormFieldData::Reset() {
    const u32 keptCodePage = codePage;
    *this = FormFieldData(keptCodePage);
}

void FormFieldData::SetKindFromFieldType(u32 fieldType) {
    Reset();
    if (fieldType == kFieldFormText) {
        kind = FormFieldKind::kText;
        value = 0;
    } else if (fieldType == kFieldFormCheckBox) {
        kind = FormFieldKind::kCheckBox;
    } else if (fieldType == kFieldFormDropDown) {
        kind = FormFieldKind::kDropDown;
        flags |= form_flag::kHasEntryList;
    }
}

FormFieldKind FormFieldData::ReadFfDataBits(u16 bits) {
    const u32 type = kFfType.Of(bits), result = kFfResult.Of(bits);
    if (type == kFfTypeNone) return kind = FormFieldKind::kNone;
    kind = static_cast<FormFieldKind>(type);
    textType = FormTextType::kRegular;
    if (kind == FormFieldKind::kText) {
        value = 0;
        if (kFfTextType.Of(bits) < kTextTypeCount) textType = static_cast<FormTextType>(kFfTextType.Of(bits));
    } else {
        value = kind == FormFieldKind::kDropDown ? std::min(result, kFormValueUnset) : result <= 1 ? result : 25;
    }
    SetFlag(form_flag::kAutoSize, kind != FormFieldKind::kCheckBox || kFfFixedSize.Of(bits) == 0);
    SetFlag(form_flag::kHasEntryList, kind == FormFieldKind::kDropDown && kFfHasListBox.Of(bits) != 0);
    SetFlag(form_flag::kOwnHelp, kFfOwnHelp.Of(bits) != 0);
    SetFlag(form_flag::kOwnStatus, kFfOwnStatus.Of(bits) != 0);
    SetFlag(form_flag::kEnabled, kFfProtected.Of(bits) == 0);
    SetFlag(form_flag::kCalcOnExit, kFfRecalc.Of(bits) != 0);
    return kind;
}

// --- The Word 97 form ---

bool FormFieldData::ReadFfData(ByteSpan bytes) {
    Reset();
    ByteReader reader(bytes);
    if (bytes.size() <= sizeof(FfDataHeader)) return false;
    const FfDataHeader header = reader.Read<FfDataHeader>();
    if (header.version != kFfDataVersion || kFfType.Of(header.bits) == kFfTypeNone) {
        Reset();
        return false;
    }
    ReadFfDataBits(header.bits);
    if (kind == FormFieldKind::kText) maxLength = static_cast<u32>(std::max<i32>(static_cast<i16>(header.cch), 0));
    checkBoxSize = header.hps;
    try {
        ReadFfDataStrings(reader);
    } catch (const CFError&) {
        // Strings cut short: what was read stays.
    }
    return true;
}

void FormFieldData::ReadFfDataStrings(ByteReader& reader) {
    name = ReadXstz(reader);
    if (kind == FormFieldKind::kText) {
        defaultText = ReadXstz(reader);
        format = ReadXstz(reader);
        if (textType == FormTextType::kRegular) NormalizeCaseFormat(format);
    } else {
        const u16 wDef = reader.U16();
        defaultValue = kind == FormFieldKind::kCheckBox ? (wDef & 0xFF) != 0 : wDef & 0xFF;
        if ((wDef >> 8) != 0 || reader.U32() != 0) return;  // the format of these kinds is empty
    }
    helpText = ReadXstz(reader);
    statusText = ReadXstz(reader);
    entryMacro = ReadXstz(reader);
    exitMacro = ReadXstz(reader);
    if (kind == FormFieldKind::kDropDown && (flags & form_flag::kHasEntryList) && !reader.AtEnd()) {
        ReadEntryList(reader);
    }
}

// [MS-DOC] SttbListNames: the extended form, whose count takes the cbExtra word as its high half.
void FormFieldData::ReadEntryList(ByteReader& reader) {
    if (!reader.Has(6) || reader.U16() != kExtendedSttb) {
        flags &= ~form_flag::kHasEntryList;
        return;
    }
    const u32 count = reader.U32();
    for (u32 i = 0; i < count; ++i) entries.push_back(reader.Utf16(reader.U16()));
}

bool FormFieldData::WriteFfData(Bytes& out) const {
    out.clear();
    if (kind == FormFieldKind::kNone) return false;
    const u32 bits = kFfType.Holding(static_cast<u32>(kind)) | kFfResult.Holding(std::min(value, kFormValueUnset)) |
                     kFfOwnHelp.Holding((flags & form_flag::kOwnHelp) != 0) |
                     kFfOwnStatus.Holding((flags & form_flag::kOwnStatus) != 0) |
                     kFfProtected.Holding((flags & form_flag::kEnabled) == 0) |
                     kFfFixedSize.Holding((flags & form_flag::kAutoSize) == 0) |
                     kFfTextType.Holding(static_cast<u32>(textType)) |
                     kFfRecalc.Holding((flags & form_flag::kCalcOnExit) != 0) |
                     kFfHasListBox.Holding((flags & form_flag::kHasEntryList) != 0);
    ByteWriter writer(out);
    writer.Write(
        FfDataHeader{kFfDataVersion, static_cast<u16>(bits), Saturate<u16>(maxLength), Saturate<u16>(checkBoxSize)});
    WriteXstz(writer, name, kMaxStringLength);
    if (kind == FormFieldKind::kText) {
        WriteXstz(writer, defaultText, kMaxStringLength);
        WriteXstz(writer, format, kMaxStringLength);
    } else {
        writer.U16(static_cast<u8>(defaultValue)).U32(0);
    }
    WriteXstz(writer, helpText, kMaxStringLength);
    WriteXstz(writer, statusText, kMaxStatusLength);
    WriteXstz(writer, entryMacro, kMaxStringLength);
    WriteXstz(writer, exitMacro, kMaxStringLength);
    if (kind == FormFieldKind::kDropDown && (flags & form_flag::kHasEntryList)) {
        const size_t count = std::min(entries.size(), kMaxEntries);
        writer.U16(kExtendedSttb).U16(static_cast<u16>(count)).U16(0);
        for (const WString& entry : std::span(entries).first(count)) {
            const WStringView kept = WStringView(entry).substr(0, kMaxEntryLength);
            writer.U16(static_cast<u16>(kept.size())).Utf16(kept);
        }
    }
    return true;
}

// --- The Word 6/95 form ---

bool FormFieldData::ReadFfData6(ByteSpan bytes) {
    if (bytes.size() >= 4 && ByteReader(bytes).U32() == kFfDataVersion) return ReadFfData(bytes);
    Reset();
    if (bytes.size() <= 10) return false;
    ByteReader reader(bytes);
    const FfData6Header header = reader.Read<FfData6Header>();
    if (kFfType.Of(header.bits) == kFfTypeNone) return false;
    ReadFfDataBits(header.bits);
    if (kind == FormFieldKind::kText) maxLength = static_cast<u32>(std::max<i32>(static_cast<i16>(header.cch), 0));
    checkBoxSize = header.hps;
    try {
        ReadFfData6Body(reader);
    } catch (const CFError&) {
        // Strings cut short: what was read stays.
    }
    return true;
}

void FormFieldData::ReadFfData6Body(ByteReader& reader) {
    name = ReadString6(reader, codePage);
    if (kind == FormFieldKind::kText) {
        defaultText = ReadString6(reader, codePage);
    } else {
        const u8 wDef = static_cast<u8>(reader.U16());
        defaultValue = kind == FormFieldKind::kCheckBox ? wDef != 0 : wDef < kFormValueUnset ? wDef : 0;
    }
    WString storedFormat = ReadString6(reader, codePage);
    if (kind == FormFieldKind::kText) {
        format = std::move(storedFormat);
        if (textType == FormTextType::kRegular) NormalizeCaseFormat(format);
    }
    helpText = ReadString6(reader, codePage);
    statusText = ReadString6(reader, codePage);
    entryMacro = ReadString6(reader, codePage);
    exitMacro = ReadString6(reader, codePage);
    if (kind == FormFieldKind::kDropDown && (flags & form_flag::kHasEntryList)) ReadEntryList6(reader);
}

// A header (the size of the string area, the count, a non-zero word, four bytes), then an offset for each entry
// from the end of the header to its length byte.
void FormFieldData::ReadEntryList6(ByteReader& reader) {
    if (!reader.Has(10)) {
        flags &= ~form_flag::kHasEntryList;
        return;
    }
    const u16 areaSize = reader.U16(), count = reader.U16(), check = reader.U16();
    reader.Skip(4);
    if (count == 0 || check == 0) {
        flags &= ~form_flag::kHasEntryList;
        return;
    }
    const ByteReader area(reader.TakeAtMost(areaSize));
    const u64 offsetsEnd = u64{count} * 2;
    for (u16 i = 0; i < count; ++i) {
        const u16 offset = area.At(u64{2} * i).U16();
        if (offset < offsetsEnd || offset >= area.Rest().size()) continue;
        ByteReader entry = area.At(offset);
        if (!entry.Has(1) || !entry.Has(1 + entry.Peek<u8>())) break;
        entries.push_back(ReadCountedString6(entry, codePage));
    }
}

}  // namespace pvword

#include <algorithm>
#include <array>
#include <optional>

#include "common/bisection.h"
#include "common/form_field.h"
#include "common/html_entity.h"
#include "common/numbers.h"

// The host describes a form field in the words of WordprocessingML's ffData: one NUL-terminated entry per element,
// such as w:checked w:val="on" or w:helpText w:type="autotext" w:val="Name".
namespace pvword {
namespace {

enum class Element {
    kCalcOnExit,
    kChecked,
    kDefault,
    kEnabled,
    kEntryMacro,
    kExitMacro,
    kFormat,
    kHelpText,
    kListEntry,
    kMaxLength,
    kName,
    kResult,
    kSize,
    kSizeAuto,
    kStatusText,
    kType,
};

constexpr std::array<WStringView, 16> kElementNames = {
    u"calcOnExit", u"checked",   u"default", u"enabled", u"entryMacro", u"exitMacro", u"format",     u"helpText",
    u"listEntry",  u"maxLength", u"name",    u"result",  u"size",       u"sizeAuto",  u"statusText", u"type",
};
static_assert(IsStrictlySorted(kElementNames, {}, NoCaseLess{}));

constexpr std::array<WStringView, 2> kAttributeNames = {u"type", u"val"};
constexpr i32 kTypeAttribute = 0;

// The text input types in the order of FormTextType.
constexpr std::array<WStringView, 6> kTextTypeNames = {u"regular",     u"number",      u"date",
                                                       u"currentDate", u"currentTime", u"calculated"};

constexpr std::array<WStringView, 8> kValueWords = {u"0", u"1", u"autotext", u"false", u"off", u"on", u"text", u"true"};
static_assert(IsStrictlySorted(kValueWords, {}, NoCaseLess{}));

std::optional<bool> BooleanOf(WStringView word) {
    if (EqualNoCase(word, u"1") || EqualNoCase(word, u"on") || EqualNoCase(word, u"true")) return true;
    if (EqualNoCase(word, u"0") || EqualNoCase(word, u"off") || EqualNoCase(word, u"false")) return false;
    return std::nullopt;
}

bool IsBlank(char16_t unit) { return unit < 33; }

// One element of the description as read.
struct Entry {
    Element element{};
    WString type;  // the value word of the type attribute, empty when there is none
    std::optional<WString> value;
};

class EntryReader {
public:
    explicit EntryReader(WStringView text) : m_text(text) {}

    std::optional<Entry> Read() {
        SkipBlanks();
        if (Peek() == u'\\') ++m_at;
        const bool elementForm = TakePrefix();
        const i32 element = FindWStrNoCase(kElementNames, Letters());
        if (element < 0) return std::nullopt;
        Entry entry{static_cast<Element>(element), {}, {}};
        if (elementForm) {
            ReadAttributes(entry);
        } else {
            ReadPlainValue(entry);
        }
        return entry;
    }

private:
    char16_t Peek() const { return m_at < m_text.size() ? m_text[m_at] : u'\0'; }
    void SkipBlanks() {
        while (m_at < m_text.size() && IsBlank(m_text[m_at])) ++m_at;
    }

    bool TakePrefix() {
        if (m_at + 1 >= m_text.size() || ToLowerAscii(m_text[m_at]) != u'w' || m_text[m_at + 1] != u':') return false;
        m_at += 2;
        return true;
    }

    WStringView Letters() {
        const size_t start = m_at;
        while (m_at < m_text.size() && IsAsciiLetter(m_text[m_at])) ++m_at;
        return m_text.substr(start, m_at - start);
    }

    void ReadAttributes(Entry& entry) {
        for (;;) {
            SkipBlanks();
            if (!TakePrefix()) return;
            const i32 attribute = FindWStrNoCase(kAttributeNames, Letters());
            SkipBlanks();
            if (Peek() != u'=') return;
            ++m_at;
            SkipBlanks();
            std::optional<WString> value = DelimitedValue();
            if (!value) return;
            if (attribute == kTypeAttribute) {
                const i32 word = FindWStrNoCase(kValueWords, *value);
                entry.type = word < 0 ? WString() : WString(kValueWords[word]);
            } else if (attribute >= 0) {
                entry.value = std::move(value);
            }
        }
    }

    // A value between two equal delimiters, its entity references decoded; none when it opens with a single
    // quotation mark or is not closed.
    std::optional<WString> DelimitedValue() {
        const char16_t delimiter = Peek();
        if (delimiter == u'\0' || delimiter == u'\'') return std::nullopt;
        const size_t close = m_text.find(delimiter, m_at + 1);
        if (close == WStringView::npos) return std::nullopt;
        const WStringView raw = m_text.substr(m_at + 1, close - m_at - 1);
        m_at = close + 1;
        return DecodeEntities(raw);
    }

    static WString DecodeEntities(WStringView raw) {
        WString value;
        for (size_t at = 0; at < raw.size(); ++at) {
            const size_t end = raw[at] == u'&' ? raw.find(u';', at) : WStringView::npos;
            const char16_t character =
                end == WStringView::npos ? 0 : DecodeHtmlEntity(raw.substr(at + 1, end - at - 1));
            if (character == 0) {
                value.push_back(raw[at]);
                continue;
            }
            value.push_back(character);
            at = end;
        }
        return value;
    }

    void ReadPlainValue(Entry& entry) {
        SkipBlanks();
        if (m_at >= m_text.size()) return;
        if (Peek() == u'"') {
            const size_t close = std::min(m_text.find(u'"', m_at + 1), m_text.size());
            entry.value = WString(m_text.substr(m_at + 1, close - m_at - 1));
            return;
        }
        const size_t start = m_at;
        while (m_at < m_text.size() && !IsBlank(m_text[m_at])) ++m_at;
        entry.value = WString(m_text.substr(start, m_at - start));
    }

    WStringView m_text;
    size_t m_at = 0;
};

// A decimal number with an optional sign; nothing for any other value.
std::optional<u32> NumberOf(const std::optional<WString>& value) {
    if (!value || value->empty() || !(IsAsciiDigit((*value)[0]) || (*value)[0] == u'-' || (*value)[0] == u'+')) {
        return std::nullopt;
    }
    return static_cast<u32>(std::max(WStrToIntSat(*value, true), 0));
}

void SetFlag(u32& flags, u32 flag, bool set) { flags = set ? flags | flag : flags & ~flag; }

FormTextType TextTypeOf(const std::optional<WString>& value) {
    const auto* found =
        std::ranges::find_if(kTextTypeNames, [&](WStringView name) { return value && EqualNoCase(name, *value); });
    return found == kTextTypeNames.end() ? FormTextType::kRegular
                                         : static_cast<FormTextType>(found - kTextTypeNames.begin());
}

// A text of the field's own, or, when the description names an AutoText entry, that entry's name.
void ApplyOwnText(WString& text, u32& flags, u32 ownFlag, const Entry& entry) {
    text = entry.value.value_or(WString());
    SetFlag(flags, ownFlag, entry.type != u"autotext" && !text.empty());
}

void ApplyDefault(FormFieldData& field, const Entry& entry, std::optional<bool> boolean) {
    if (field.kind == FormFieldKind::kCheckBox && boolean) field.defaultValue = *boolean;
    if (field.kind == FormFieldKind::kText && entry.value) field.defaultText = *entry.value;
    if (field.kind == FormFieldKind::kDropDown) {
        if (const std::optional<u32> number = NumberOf(entry.value)) {
            field.defaultValue = *number < kFormValueUnset ? *number : 0;
        }
    }
}

void ApplyString(WString& text, const Entry& entry) {
    if (entry.value) text = *entry.value;
}

void Apply(FormFieldData& field, const Entry& entry) {
    // A boolean element without a value means true; a value that is no boolean word changes nothing.
    const std::optional<bool> boolean = entry.value ? BooleanOf(*entry.value) : std::optional<bool>(true);
    const std::optional<u32> number = NumberOf(entry.value);
    const bool checkBox = field.kind == FormFieldKind::kCheckBox, dropDown = field.kind == FormFieldKind::kDropDown;
    switch (entry.element) {
        case Element::kCalcOnExit:
            if (boolean) SetFlag(field.flags, form_flag::kCalcOnExit, *boolean);
            break;
        case Element::kEnabled:
            if (boolean) SetFlag(field.flags, form_flag::kEnabled, *boolean);
            break;
        case Element::kChecked:
            if (checkBox && boolean) field.value = *boolean;
            break;
        case Element::kSizeAuto:
            if (checkBox && boolean) SetFlag(field.flags, form_flag::kAutoSize, *boolean);
            break;
        case Element::kSize:
            if (number) field.checkBoxSize = *number;
            if (number) field.flags &= ~form_flag::kAutoSize;
            break;
        case Element::kDefault: ApplyDefault(field, entry, boolean); break;
        case Element::kResult:
            if (dropDown && number) field.value = std::min(*number, kFormValueUnset);
            break;
        case Element::kListEntry:
            if (dropDown && entry.value) field.entries.push_back(*entry.value);
            break;
        case Element::kMaxLength:
            if (field.kind == FormFieldKind::kText && number) field.maxLength = *number;
            break;
        case Element::kName: ApplyString(field.name, entry); break;
        case Element::kFormat: ApplyString(field.format, entry); break;
        case Element::kEntryMacro: ApplyString(field.entryMacro, entry); break;
        case Element::kExitMacro: ApplyString(field.exitMacro, entry); break;
        case Element::kHelpText: ApplyOwnText(field.helpText, field.flags, form_flag::kOwnHelp, entry); break;
        case Element::kStatusText: ApplyOwnText(field.statusText, field.flags, form_flag::kOwnStatus, entry); break;
        case Element::kType:
            if (field.kind == FormFieldKind::kText) field.textType = TextTypeOf(entry.value);
            break;
    }
}

}  // namespace

void FormFieldData::ParseHostDescription(u32 fieldType, WStringView description) {
    SetKindFromFieldType(fieldType);
    for (size_t start = 0; start < description.size();) {
        const size_t end = std::min(description.find(u'\0', start), description.size());
        if (const std::optional<Entry> entry = EntryReader(description.substr(start, end - start)).Read()) {
            Apply(*this, *entry);
        }
        start = end + 1;
    }
}

WStringView FormTextTypeName(FormTextType type) {
    const auto index = static_cast<size_t>(type);
    return index < kTextTypeNames.size() ? kTextTypeNames[index] : kTextTypeNames.front();
}

}  // namespace pvword

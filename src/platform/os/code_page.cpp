#include "platform/os/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace pvword::os {
namespace {

// The code pages whose system name is not "CP" and the number.
struct CodePageName {
    u32 codePage;
    const char* name;
};

constexpr CodePageName kCodePageNames[] = {
    {10000, "MACINTOSH"},   {10007, "MAC-CYRILLIC"}, {10029, "MAC-CENTRALEUROPE"},
    {20127, "US-ASCII"},    {20866, "KOI8-R"},       {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},   {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},  {28595, "ISO-8859-5"},   {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},   {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},  {50220, "ISO-2022-JP"},
    {51932, "EUC-JP"},      {51949, "EUC-KR"},       {54936, "GB18030"},
    {65001, "UTF-8"},
};
static_assert(std::ranges::is_sorted(kCodePageNames, {}, &CodePageName::codePage));

// The code pages in which a character may take more than one byte; every other one is converted through a table.
constexpr u32 kMultiByteCodePages[] = {932, 936, 949, 950, 1361, 50220, 51932, 51949, 54936, 65001};
static_assert(std::ranges::is_sorted(kMultiByteCodePages));

constexpr const char* kUtf16 = "UTF-16LE";

using SystemName = std::array<char, 24>;

SystemName NameOf(u32 codePage) {
    SystemName name{};
    const auto* known = std::ranges::lower_bound(kCodePageNames, codePage, {}, &CodePageName::codePage);
    if (known != std::end(kCodePageNames) && known->codePage == codePage) {
        std::snprintf(name.data(), name.size(), "%s", known->name);
    } else {
        std::snprintf(name.data(), name.size(), "CP%u", codePage);
    }
    return name;
}

// One conversion descriptor, closed when it goes.
class Converter {
public:
    Converter(const char* to, const char* from) : m_descriptor(iconv_open(to, from)) {}
    ~Converter() {
        if (IsOpen()) iconv_close(m_descriptor);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool IsOpen() const { return m_descriptor != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; the spans move past what was consumed and produced. 0 or the errno.
    int Convert(ByteSpan& in, MutableByteSpan& out) {
        char* source = const_cast<char*>(reinterpret_cast<const char*>(in.data()));
        char* target = reinterpret_cast<char*>(out.data());
        size_t sourceLeft = in.size(), targetLeft = out.size();
        const size_t result = iconv(m_descriptor, in.empty() ? nullptr : &source, &sourceLeft, &target, &targetLeft);
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        in = in.last(sourceLeft);
        out = out.last(targetLeft);
        return error;
    }

    void ResetState() { iconv(m_descriptor, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_descriptor;
};

bool IsMultiByte(u32 codePage) { return std::ranges::binary_search(kMultiByteCodePages, codePage); }

// --- Single-byte code pages: a table of 256 characters, asked of the system once per code page and process ---

constexpr char16_t kUndefined = 0xFFFF;  // a noncharacter, which no code page maps a byte to
using ByteTable = std::array<char16_t, 256>;

// The character of one byte, flushed at once: the system would otherwise hold back a base letter of 1255 and 1258
// to compose it with a following accent.
char16_t ConvertOneByte(Converter& converter, u8 byte) {
    converter.ResetState();
    std::array<char16_t, 4> units{};
    ByteSpan in(&byte, 1);
    MutableByteSpan out(reinterpret_cast<u8*>(units.data()), sizeof(units));
    if (converter.Convert(in, out) != 0 || !in.empty()) return kUndefined;
    ByteSpan none;
    converter.Convert(none, out);
    const size_t produced = (sizeof(units) - out.size()) / 2;
    return produced == 1 ? units[0] : kUndefined;
}

bool FillByteTable(u32 codePage, ByteTable& table) {
    Converter converter(kUtf16, NameOf(codePage).data());
    if (!converter.IsOpen()) return false;
    for (unsigned byte = 0; byte < table.size(); ++byte) table[byte] = ConvertOneByte(converter, static_cast<u8>(byte));
    return true;
}

// The tables asked for so far. Documents use few code pages; once the cache is full the rest are asked each time.
class ByteTableCache {
public:
    const ByteTable* Find(u32 codePage) {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_used; ++i) {
            if (m_entries[i].codePage == codePage) return &m_entries[i].table;
        }
        if (m_used == m_entries.size()) return nullptr;
        Entry& entry = m_entries[m_used];
        if (!FillByteTable(codePage, entry.table)) return nullptr;
        entry.codePage = codePage;
        return &m_entries[m_used++].table;
    }

private:
    struct Entry {
        u32 codePage = 0;
        ByteTable table{};
    };
    std::mutex m_mutex;
    std::array<Entry, 32> m_entries{};
    size_t m_used = 0;
};

ByteTableCache& TableCache() {
    static ByteTableCache cache;
    return cache;
}

bool MapBytes(const ByteTable& table, ByteSpan bytes, WString& out, Unmappable unmappable) {
    for (const u8 byte : bytes) {
        const char16_t unit = table[byte];
        if (unit == kUndefined && unmappable == Unmappable::kFail) return false;
        out.push_back(unit == kUndefined ? kReplacementCharacter : unit);
    }
    return true;
}

bool MapBytesUncached(u32 codePage, ByteSpan bytes, WString& out, Unmappable unmappable) {
    ByteTable table;
    return FillByteTable(codePage, table) && MapBytes(table, bytes, out, unmappable);
}

// --- Conversion of a whole text through the system, stepping over what it cannot convert ---

// Runs the converter over the input in chunks; `onInvalid` is asked what to do at a sequence that does not convert
// and returns the number of input bytes to step over, or 0 to stop with false.
template <class Unit, class OnInvalid>
bool ConvertText(Converter& converter, ByteSpan in,
                 std::basic_string<Unit, std::char_traits<Unit>, HeapAllocator<Unit>>& out, OnInvalid onInvalid) {
    std::array<Unit, 512> chunk;
    while (!in.empty()) {
        MutableByteSpan room(reinterpret_cast<u8*>(chunk.data()), sizeof(chunk));
        const int error = converter.Convert(in, room);
        out.append(chunk.data(), (sizeof(chunk) - room.size()) / sizeof(Unit));
        if (error == EILSEQ || error == EINVAL) {
            const size_t skip = onInvalid(in);
            if (skip == 0) return false;
            in = in.subspan(std::min(skip, in.size()));
            converter.ResetState();
        } else if (error != 0 && error != E2BIG) {
            return false;
        }
    }
    return true;
}

bool MultiByteThroughSystem(u32 codePage, ByteSpan bytes, WString& out, Unmappable unmappable) {
    Converter converter(kUtf16, NameOf(codePage).data());
    if (!converter.IsOpen()) return false;
    return ConvertText(converter, bytes, out, [&](ByteSpan) -> size_t {
        if (unmappable == Unmappable::kFail) return 0;
        out.push_back(kReplacementCharacter);
        return 1;
    });
}

bool IsHighSurrogate(u16 unit) { return unit >= 0xD800 && unit < 0xDC00; }

// What the system answered for each code page asked about. Opening a converter loads the system's conversion module
// and unloads it again when closed, which costs more than reading a small document; the answer cannot change while
// the process runs.
class ValidityCache {
public:
    bool IsValid(u32 codePage) {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_used; ++i) {
            if (m_entries[i].codePage == codePage) return m_entries[i].valid;
        }
        const bool valid = Converter(kUtf16, NameOf(codePage).data()).IsOpen();
        if (m_used < m_entries.size()) m_entries[m_used++] = {codePage, valid};
        return valid;
    }

private:
    struct Entry {
        u32 codePage = 0;
        bool valid = false;
    };
    std::mutex m_mutex;
    std::array<Entry, 64> m_entries{};
    size_t m_used = 0;
};

}  // namespace

bool IsValidCodePage(u32 codePage) {
    static ValidityCache cache;
    return cache.IsValid(codePage);
}

bool MultiByteToWide(u32 codePage, ByteSpan bytes, WString& out, Unmappable unmappable) {
    if (IsMultiByte(codePage)) return MultiByteThroughSystem(codePage, bytes, out, unmappable);
    if (const ByteTable* table = TableCache().Find(codePage)) return MapBytes(*table, bytes, out, unmappable);
    return MapBytesUncached(codePage, bytes, out, unmappable);
}

bool WideToMultiByte(u32 codePage, WStringView text, String& out, char defaultCharacter, bool* usedDefault) {
    if (usedDefault) *usedDefault = false;
    Converter converter(NameOf(codePage).data(), kUtf16);
    if (!converter.IsOpen()) return false;
    const ByteSpan bytes(reinterpret_cast<const u8*>(text.data()), text.size() * 2);
    return ConvertText(converter, bytes, out, [&](ByteSpan rest) -> size_t {
        out.push_back(defaultCharacter);
        if (usedDefault) *usedDefault = true;
        const bool pair = rest.size() >= 4 && IsHighSurrogate(static_cast<u16>(rest[0] | rest[1] << 8));
        return pair ? 4 : 2;
    });
}

}  // namespace pvword::os

#pragma once

#include "hostblock/document_records.h"
#include "platform/base/containers.h"
#include "reader/format/handlers.h"
#include "reader/format/state.h"

// The document's style sheet ([MS-DOC] Stsh): the styles' chains of property lists, their expansion into formatting
// states (through the handler slots, with a small cache of expanded styles), and the host style records.
namespace pvword {

// [MS-DOC] STSHI, as far as the reader uses it.
struct Stshi {
    le16 cstd;
    le16 cbSTDBaseInFile;
    le16 flags;
    le16 stiMaxWhenSaved;
    le16 istdMaxFixedWhenSaved;
    le16 nVerBuiltInNamesWhenSaved;
    std::array<le16, 3> rgftcStandardChpStsh;  // ASCII, East Asian, other
    le16 ftcBi;
};
static_assert(sizeof(Stshi) == 20);

enum class StyleSheetFormat : u8 {
    kWord97,           // names in UTF-16
    kWord6,            // names in the document's code page
    kWord6FarEastMac,  // as kWord6, written on a Macintosh by a Far-East version
};

// The property lists that one style of a chain adds.
struct CFUpxLink {
    ByteSpan papx;  // without the leading istd
    ByteSpan chpx;
};

struct CFStyleRecord {
    ByteSpan std;             // the whole STD; empty for an empty slot
    Vector<CFUpxLink> chain;  // from the root base to the style itself
    i32 chainState = kUnresolved;

    static constexpr i32 kUnresolved = 0;
    static constexpr i32 kResolving = -3;
    static constexpr i32 kUnusable = -2;
    static constexpr i32 kNoProperties = -1;
};

// The parts of a host style record that come from the builder of host formats.
class HostStyleFormatter {
public:
    // Fills the record's character and paragraph formats and run values from the expanded style, which the
    // formatter has in the reader's current state.
    virtual void FormatStyle(bool characterStyle, HostStyleRecord& record) = 0;
    // An 8-bit style name of the older formats in the document's code page.
    virtual WString DecodeName(ByteSpan name) = 0;

protected:
    ~HostStyleFormatter() = default;
};

class CFStyleSheet final : public StyleHandler {
public:
    static constexpr u32 kDefaultParagraphFont = 10;
    static constexpr size_t kCacheSlots = 5;

    CFStyleSheet(HandlerSlots& slots, CWFormatSignals& signals, DocumentDefaults& defaults);

    // Reads the Stsh; false when the document has no styles. The standard fonts, checked against the number of
    // fonts, go into the defaults. Throws kDamaged for a damaged list of STDs.
    bool Read(Bytes stsh, u32 fontCount, StyleSheetFormat format);

    u32 Count() const { return m_header.cstd; }
    // The older formats keep their styles in a table of their own, which their StyleHandler expands; the sheet
    // then only selects and caches styles by code.
    void UseStyleCodes(u16 count) {
        m_header = {};
        m_header.cstd = count;
        m_records.assign(count, CFStyleRecord{});
        ResetCache();
    }
    const Stshi& Header() const { return m_header; }
    const CFStyleRecord& Record(u32 istd) const { return m_records[istd]; }

    // The host style record of each usable style, each followed by its name, for the document record's blob; and
    // the host id of every istd (1 for those without a record). Each style is expanded into the current state for
    // the formatter; the current state is reset at the end.
    Bytes BuildHostStyles(HostStyleFormatter& formatter, CWState& current, u32& recordCount);
    const Vector<u16>& HostIds() const { return m_hostIds; }
    // For the style sheets of the older formats, which build their host records themselves.
    void SetHostIds(Vector<u16> ids) { m_hostIds = std::move(ids); }

    // Makes the style state hold the expansion of istd.
    void SelectStyle(u32 istd);
    // Expands istd into the target; false when istd is beyond the sheet or already being expanded.
    bool ApplyStyle(u32 istd, CWState& target, u8 filter);
    // The default StyleHandler: the style's chain of property lists through the GrpprlHandler slot.
    void ExpandStyle(CWState& target, u32 istd, u8 filter) override;

    CWState& StyleState() { return m_styleState; }
    const CWState& StyleState() const { return m_styleState; }
    i32 CurrentIndex() const { return m_current; }
    // To be called by whatever changes the style state other than SelectStyle.
    void ForgetSelection() { m_current = -1; }

private:
    struct CacheSlot {
        i32 istd = -1;
        u32 state = 0;  // index into m_cache
    };

    void CheckStandardFonts(u16 cbStshi, u32 fontCount);
    void ReadStds(ByteSpan stds);
    void AssignHostIds();
    bool HasHostRecord(u32 istd) const;
    u16 HostIdOf(u32 istd) const;
    HostStyleRecord HostStyleHead(u32 istd) const;
    void ExpandForHostStyle(u32 istd, CWState& current);
    WString StyleName(u32 istd, HostStyleFormatter& formatter) const;
    void Resolve(u32 istd, size_t depth = 0);
    bool FindOwnUpxs(const CFStyleRecord& record, CFUpxLink& link) const;
    ByteSpan NamePart(const CFStyleRecord& record) const;
    void ResetCache();

    HandlerSlots& m_slots;
    CWFormatSignals& m_signals;
    DocumentDefaults& m_defaults;
    StyleSheetFormat m_format = StyleSheetFormat::kWord97;
    Bytes m_bytes;
    Stshi m_header{};
    Vector<CFStyleRecord> m_records;
    Vector<u16> m_hostIds;
    CWState m_styleState;
    Vector<CWState> m_cache;
    std::array<CacheSlot, kCacheSlots> m_slotsByUse{};  // least recently used first
    i32 m_current = -1;
    Vector<u32> m_expanding;  // the styles being applied, outermost first
};

}  // namespace pvword

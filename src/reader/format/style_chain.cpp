/*
 * Turns each style's link to its base into a flat list of property spans, root first, and replays
 * that list onto a formatting state. Resolve builds the lists with the help of FindOwnUpxs, and
 * ExpandStyle plays them back. SelectStyle, which caches its results, and ApplyStyle, which stops
 * styles from nesting without end, both expand through m_slots.style. The spans point into the
 * style sheet's bytes, so these must outlive the records.
 */
#include "common/limits.h"
#include "platform/base/arithmetic.h"
#include "reader/format/style_sheet.h"
#include "reader/format/style_std.h"

// Linking each style to the chain of its bases, and expanding styles into formatting states.
namespace pvword {

ByteSpan CFStyleSheet::NamePart(const CFStyleRecord& record) const {
    return record.std.size() > m_header.cbSTDBaseInFile ? record.std.subspan(m_header.cbSTDBaseInFile) : ByteSpan{};
}

// The UPXs follow the style's name; false when the STD ends before them.
bool CFStyleSheet::FindOwnUpxs(const CFStyleRecord& record, CFUpxLink& link) const {
    ByteReader reader(NamePart(record));
    if (m_format == StyleSheetFormat::kWord97) {
        if (!reader.Has(2)) return false;
        const u64 nameBytes = 2 * u64{reader.U16()} + 2;  // the characters and their terminator
        reader.Skip(std::min<u64>(nameBytes, reader.Remaining()));
    } else {
        if (reader.AtEnd()) return false;
        // The count byte is peeked at and not consumed, so it is part of the size: 5 characters
        // give 5 + 2 = 7, rounded up to 8.
        const u64 nameBytes = RoundUp(u64{reader.At(0).U8()} + 2, 2);  // count, characters, terminator
        reader.Skip(std::min<u64>(nameBytes, reader.Remaining()));
    }
    // From here on a cut-off UPX is no failure: the link keeps the lists that were read whole.
    if (!reader.Has(2)) return true;
    const u16 firstLength = reader.U16();
    if (!reader.Has(firstLength)) return true;
    const ByteSpan first = reader.Take(firstLength);
    const u16 sgc = StdView{record.std}.Sgc();
    if (sgc == StdView::kCharacterStyle) {
        link.chpx = first;
        return true;
    }
    if (sgc != StdView::kParagraphStyle) return true;
    if (firstLength > 2) link.papx = first.subspan(2);  // after the UPX's istd
    // An odd first UPX has a padding byte: a length of 7 skips one more byte before the second
    // length.
    reader.Skip(std::min<u64>(firstLength % 2, reader.Remaining()));
    if (!reader.Has(2)) return true;
    const u16 secondLength = reader.U16();
    if (reader.Has(secondLength)) link.chpx = reader.Take(secondLength);
    return true;
}

void CFStyleSheet::Resolve(u32 istd, size_t depth) {
    CFStyleRecord& record = m_records[istd];
    // Meeting a style that is still being resolved means a loop. If 4 is based on 5 and 5 on 4,
    // the second visit to 4 marks it unusable, 5 then finds its base unusable, and so does 4 on
    // return.
    if (record.chainState == CFStyleRecord::kResolving) {
        record.chainState = CFStyleRecord::kUnusable;
        return;
    }
    if (record.chainState != CFStyleRecord::kUnresolved) return;
    const u32 base = StdView{record.std}.IstdBase();
    Vector<CFUpxLink> chain;
    if (base != StdView::kNoStyle && base != istd && base < Count()) {
        CFStyleRecord& baseRecord = m_records[base];
        // A chain deeper than the bound is cut as a loop would be: the base stays out of it.
        if (baseRecord.chainState == CFStyleRecord::kUnresolved && depth < kMaxStyleChain) {
            record.chainState = CFStyleRecord::kResolving;
            Resolve(base, depth + 1);
        }
        if (baseRecord.chainState == CFStyleRecord::kUnusable) {
            record.chainState = CFStyleRecord::kUnusable;
            return;
        }
        // The base's chain already holds all its own bases, so one copy plus this style's link
        // gives the full list, root first.
        if (baseRecord.chainState >= 1) chain = baseRecord.chain;
    }
    CFUpxLink own;
    if (!FindOwnUpxs(record, own)) return;
    if (!own.papx.empty() || !own.chpx.empty()) chain.push_back(own);
    record.chainState = chain.empty() ? CFStyleRecord::kNoProperties : static_cast<i32>(chain.size());
    record.chain = std::move(chain);
}

void CFStyleSheet::SelectStyle(u32 istd) {
    if (static_cast<i32>(istd) == m_current) return;
    if (istd >= Count()) {
        if (m_current <= 0) {
            m_current = 0;
            return;
        }
        istd = 0;
    }
    if (!m_slots.style->HasStyle(istd)) {
        if (m_current == 0) return;
        istd = 0;
    }
    // m_slotsByUse runs from least to most recently used. A hit on B turns A B C D into A C D B; a
    // miss moves A to the back and overwrites its state. Only the slots move, as each keeps its
    // index into m_cache.
    auto used = std::find_if(m_slotsByUse.rbegin(), m_slotsByUse.rend(),
                             [&](const CacheSlot& slot) { return slot.istd == static_cast<i32>(istd); });
    if (used != m_slotsByUse.rend()) {
        m_styleState = m_cache[used->state];
        std::rotate(used.base() - 1, used.base(), m_slotsByUse.end());
    } else {
        m_styleState.Reset(kAllParts);
        {
            const FlagScope expanding(m_signals.expanding, true);
            m_slots.style->ExpandStyle(m_styleState, istd, kParagraphPart | kCharacterPart);
        }
        // The istd was stripped from the paragraph spans, so expanding them does not supply the
        // style's number.
        m_styleState.pap.istd = static_cast<u16>(istd);
        std::rotate(m_slotsByUse.begin(), m_slotsByUse.begin() + 1, m_slotsByUse.end());
        CacheSlot& newest = m_slotsByUse.back();
        newest.istd = static_cast<i32>(istd);
        m_cache[newest.state] = m_styleState;
    }
    m_current = static_cast<i32>(istd);
}

bool CFStyleSheet::ApplyStyle(u32 istd, CWState& target, u8 filter) {
    if (istd >= Count() || std::ranges::find(m_expanding, istd) != m_expanding.end()) return false;
    // Styles that name styles in their own properties nest by recursion.
    if (m_expanding.size() >= kMaxStyleChain) return false;
    // Only the outermost call empties the stack, also when an exception passes. A nested style
    // therefore stays listed until then: if style 5 names 7 twice, the second 7 is refused, and
    // the size limit counts all styles entered, not just the current depth.
    const bool outermost = m_expanding.empty();
    m_expanding.push_back(istd);
    struct Unwind {
        Vector<u32>& stack;
        bool outermost;
        ~Unwind() {
            if (outermost) stack.clear();
        }
    } unwind{m_expanding, outermost};
    const FlagScope expanding(m_signals.expanding, true);
    m_slots.style->ExpandStyle(target, istd, filter);
    return true;
}

void CFStyleSheet::ExpandStyle(CWState& target, u32 istd, u8 filter) {
    if (istd >= m_records.size() || m_records[istd].chainState < 1) return;
    const Vector<CFUpxLink>& chain = m_records[istd].chain;
    const bool expandingOnEntry = m_signals.expanding;
    for (size_t i = 0; i < chain.size(); ++i) {
        // The bases are applied as parts of a style; the style's own list as the caller applies it.
        m_signals.expanding = i + 1 < chain.size() ? true : expandingOnEntry;
        if (!chain[i].papx.empty() && (filter & kParagraphPart)) {
            m_slots.grpprl->ApplyGrpprl(target, chain[i].papx, filter & kParagraphPart);
        }
        if (!chain[i].chpx.empty() && (filter & kCharacterPart)) {
            m_slots.grpprl->ApplyGrpprl(target, chain[i].chpx, filter & kCharacterPart);
        }
    }
    m_signals.expanding = expandingOnEntry;
}

}  // namespace pvword

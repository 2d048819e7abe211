#include "reader/result/header_merge.h"

#include <algorithm>

#include "platform/base/arithmetic.h"
#include "reader/text/interned_records.h"
#include "reader/text/part_builder.h"

namespace pvword {
namespace {

using Header = HostTextBlockHeader;

// Two parts whose characters, each with its terminator, reach this many stay apart: the merged part, with the
// paragraph end that may join them, then keeps its terminator's position within 16 bits.
constexpr size_t kMergedLimit = 65535;
// The optional tables that a merged block keeps: tails, the document record, floating objects, names, object
// extensions, cell-format tails and the table list. Nested tables and section breaks do not occur in headers.
constexpr u16 kMergedFlags = 0x71F | Header::kFloatingObjects | Header::kTableList;

// An index of the second part's formats or names in the merged list.
using IndexMap = Vector<u16>;

template <Record T>
IndexMap AppendDistinct(InternedRecords<T>& merged, const Vector<T>& more) {
    IndexMap map;
    for (const T& record : more) map.push_back(merged.Intern(record));
    return map;
}

u16 Mapped(const IndexMap& map, u16 index) { return index == 0 || index > map.size() ? 0 : map[index - 1]; }

IndexMap MergeNames(Vector<WString>& names, const Vector<WString>& more) {
    IndexMap map;
    for (const WString& name : more) {
        const size_t at = static_cast<size_t>(std::ranges::find(names, name) - names.begin());
        if (at == names.size()) names.push_back(name);
        map.push_back(Narrow<u16>(at + 1));
    }
    return map;
}

// The first part's runs with its last run reaching the joint; a run that carries a record other than the second
// part's first gets the added paragraph end in a run of its own.
void JoinCharRuns(Vector<FI_CHARRUN>& runs, u32 joint, const FI_CHARRUN* next) {
    if (runs.empty()) return;
    FI_CHARRUN& last = runs.back();
    if (u32{last.first} + last.count - 1 >= joint) return;
    if (last.recordId != 0 && (next == nullptr || next->recordId != last.recordId)) {
        FI_CHARRUN added = last;
        added.recordId = 0;
        added.recordFlag = added.recordKind = 0;
        added.first = Narrow<u16>(u32{last.first} + last.count);
        added.count = Narrow<u16>(joint + 1 - added.first);
        runs.push_back(added);
        return;
    }
    last.count = Narrow<u16>(joint + 1 - last.first);
}

void MergeCharacters(HostTextBlock& merged, const HostTextBlock& a, const HostTextBlock& b, u32 joint) {
    InternedRecords<FI_CHARFORMAT> formats;
    formats.Assign(a.charFormats);
    const IndexMap map = AppendDistinct(formats, b.charFormats);
    Vector<FI_CHARRUN> second = b.charRuns;
    for (FI_CHARRUN& run : second) {
        run.format = Mapped(map, run.format);
        run.first = Narrow<u16>(u32{run.first} + joint);
    }
    merged.charRuns = a.charRuns;
    JoinCharRuns(merged.charRuns, joint, second.empty() ? nullptr : &second.front());
    size_t from = 0;
    if (!merged.charRuns.empty() && !second.empty() && RunsLookAlike(merged.charRuns.back(), second.front())) {
        merged.charRuns.back().count = Narrow<u16>(u32{merged.charRuns.back().count} + second.front().count);
        from = 1;
    }
    merged.charRuns.insert(merged.charRuns.end(), second.begin() + static_cast<ptrdiff_t>(from), second.end());
    merged.charFormats = formats.All();
}

void MergeParagraphs(HostTextBlock& merged, const HostTextBlock& a, const HostTextBlock& b, u32 joint,
                     const IndexMap& names) {
    InternedRecords<FI_PARAFORMAT> formats;
    formats.Assign(a.paraFormats);
    Vector<FI_PARAFORMAT> more = b.paraFormats;
    for (FI_PARAFORMAT& format : more) {
        format.numbering.textBeforeId = Mapped(names, format.numbering.textBeforeId);
        format.numbering.textAfterId = Mapped(names, format.numbering.textAfterId);
    }
    const IndexMap map = AppendDistinct(formats, more);
    merged.paraRuns = a.paraRuns;
    std::optional<u16> removedFormat;
    if (!merged.paraRuns.empty() && merged.paraRuns.back().last > joint) {
        if (merged.paraRuns.back().first > joint) {
            removedFormat = merged.paraRuns.back().format;
            merged.paraRuns.pop_back();
        }
        if (!merged.paraRuns.empty()) merged.paraRuns.back().last = Narrow<u16>(joint);
    }
    for (FI_PARARUN run : b.paraRuns) {
        run.format = Mapped(map, run.format);
        run.first = Narrow<u16>(u32{run.first} + joint);
        run.last = Narrow<u16>(u32{run.last} + joint);
        merged.paraRuns.push_back(run);
    }
    const auto uses = [&](u16 index) {
        return std::ranges::any_of(merged.paraRuns, [&](const FI_PARARUN& run) { return run.format == index; });
    };
    if (removedFormat && !uses(*removedFormat)) {
        formats.Erase(*removedFormat);
        for (FI_PARARUN& run : merged.paraRuns) {
            if (run.format > *removedFormat) run.format -= 1;
        }
    }
    merged.paraFormats = formats.All();
}

Vector<HostTableGrid> ShiftedTables(const Vector<HostTableGrid>& tables, u32 joint, const IndexMap& formats) {
    Vector<HostTableGrid> shifted = tables;
    for (HostTableGrid& grid : shifted) {
        for (HostCell& cell : grid.cells) {
            if (cell.first != 0) cell.first = Narrow<u16>(u32{cell.first} + joint);
            if (cell.last != 0) cell.last = Narrow<u16>(u32{cell.last} + joint);
            cell.format = Mapped(formats, cell.format);
        }
    }
    return shifted;
}

// Tables of both parts, the second's moved behind the first's text and pointing at the merged cell formats.
void MergeTables(HostTextBlock& merged, const HostTextBlock& a, const HostTextBlock& b, u32 joint) {
    InternedRecords<HostCellFormat> formats;
    formats.Assign(a.cellFormats);
    const IndexMap map = AppendDistinct(formats, b.cellFormats);
    merged.cellFormats = formats.All();
    merged.tables = a.tables;
    for (HostTableGrid& grid : ShiftedTables(b.tables, joint, map)) merged.tables.push_back(std::move(grid));
    merged.tableList = a.tableList;
    for (HostTableGrid& grid : ShiftedTables(b.tableList, joint, map)) merged.tableList.push_back(std::move(grid));
}

void MergeObjects(HostTextBlock& merged, const HostTextBlock& a, const HostTextBlock& b, const IndexMap& names) {
    merged.objects = a.objects;
    for (HostItem item : b.objects) {
        item.extension.nameId = Mapped(names, item.extension.nameId);
        merged.objects.push_back(std::move(item));
    }
    merged.partRecords = a.partRecords;
    merged.partRecords.insert(merged.partRecords.end(), b.partRecords.begin(), b.partRecords.end());
}

// Floating objects anchored `shift` characters later, their names taken from the merged name list.
Vector<HostFloatingObject> Shifted(const Vector<HostFloatingObject>& objects, u32 shift, const IndexMap& names) {
    Vector<HostFloatingObject> shifted = objects;
    for (HostFloatingObject& object : shifted) {
        object.head.anchor = Narrow<u16>(u32{object.head.anchor} + shift);
        object.head.nameId = Mapped(names, object.head.nameId);
    }
    return shifted;
}

void MergeFloating(HostTextBlock& merged, const HostTextBlock& a, const HostTextBlock& b, u32 joint,
                   const IndexMap& names) {
    merged.floatingObjects = a.floatingObjects;
    for (HostFloatingObject& object : Shifted(b.floatingObjects, joint, names)) {
        merged.floatingObjects.push_back(std::move(object));
    }
    if (!merged.floatingObjects.empty()) merged.flags |= Header::kFloatingObjects;
}

// A part without text may still anchor floating objects; the part beside it takes them, at its start when the
// empty part came first and at its end when it came after.
TextPart TakeFloating(const HostTextBlock& part, const HostTextBlock& empty, bool emptyFirst) {
    HostTextBlock block = part;
    const IndexMap names = MergeNames(block.names, empty.names);
    Vector<HostFloatingObject> taken =
        Shifted(empty.floatingObjects, emptyFirst ? 0 : static_cast<u32>(part.text.size()), names);
    const auto at = emptyFirst ? block.floatingObjects.begin() : block.floatingObjects.end();
    block.floatingObjects.insert(at, std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    block.flags |= Header::kFloatingObjects;
    if (!block.names.empty()) block.flags |= Header::kNames;
    return TextPart(std::move(block));
}

// A part's characters with its terminator, which the merged part's last paragraph reaches.
size_t CharacterCount(const HostTextBlock& part) { return part.text.size() + 1; }

}  // namespace

HostTextBlock MergeBlocks(const HostTextBlock& a, const HostTextBlock& b) {
    HostTextBlock merged;
    merged.flags = static_cast<u16>((a.flags | b.flags) & kMergedFlags);
    merged.codePage = a.codePage != 0 ? a.codePage : b.codePage;
    merged.names = a.names;
    const IndexMap names = MergeNames(merged.names, b.names);
    merged.text = a.text;
    if (merged.text.empty() || merged.text.back() != u'\n') merged.text.push_back(u'\n');
    const u32 joint = static_cast<u32>(merged.text.size());
    merged.text += b.text;
    MergeCharacters(merged, a, b, joint);
    MergeParagraphs(merged, a, b, joint, names);
    MergeObjects(merged, a, b, names);
    MergeTables(merged, a, b, joint);
    MergeFloating(merged, a, b, joint, names);
    if (!merged.names.empty()) merged.flags |= Header::kNames;
    return merged;
}

void MergeTextParts(Vector<TextPart>& parts) {
    while (parts.size() >= 2) {
        const HostTextBlock& a = parts[0].Block();
        const HostTextBlock& b = parts[1].Block();
        if (a.text.empty() && !b.text.empty()) {
            if (!a.floatingObjects.empty()) parts[1] = TakeFloating(b, a, true);
            parts.erase(parts.begin());
        } else if (b.text.empty()) {
            if (!b.floatingObjects.empty()) parts[0] = TakeFloating(a, b, false);
            parts.erase(parts.begin() + 1);
        } else if (CharacterCount(a) + CharacterCount(b) >= kMergedLimit) {
            parts.resize(1);
            return;
        } else {
            parts[0] = TextPart(MergeBlocks(a, b));
            parts.erase(parts.begin() + 1);
        }
    }
}

}  // namespace pvword

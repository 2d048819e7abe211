/*
 * Applies one packed change to a paragraph's tab stops, deletions first and additions second.
 * ChangeTabs unpacks the operand and cuts its counts; Delete and Add then each walk the stops
 * once, which works because stops and operand positions ascend. Positions and descriptors lie in
 * two parallel arrays that must move together, with itbdMac counting the stops in both.
 */
#include "reader/format/tabs.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace pvword {
namespace {

struct Deletion {
    i16 position;
    i16 tolerance;
};

void RemoveAt(CWTabs& tabs, size_t index) {
    const size_t count = static_cast<size_t>(tabs.itbdMac);
    std::copy(tabs.rgdxaTab.begin() + index + 1, tabs.rgdxaTab.begin() + count, tabs.rgdxaTab.begin() + index);
    std::copy(tabs.rgtbd.begin() + index + 1, tabs.rgtbd.begin() + count, tabs.rgtbd.begin() + index);
    --tabs.itbdMac;
}

// The caller has checked that there is room for one more stop. The descriptor at index is still
// the old one afterwards; Add writes the new one.
void InsertAt(CWTabs& tabs, size_t index, i16 position) {
    const size_t count = static_cast<size_t>(tabs.itbdMac);
    std::copy_backward(tabs.rgdxaTab.begin() + index, tabs.rgdxaTab.begin() + count, tabs.rgdxaTab.begin() + count + 1);
    std::copy_backward(tabs.rgtbd.begin() + index, tabs.rgtbd.begin() + count, tabs.rgtbd.begin() + count + 1);
    tabs.rgdxaTab[index] = position;
    ++tabs.itbdMac;
}

// The search index goes forward only: both lists are in ascending order.
void Delete(CWTabs& tabs, std::span<const Deletion> deletions) {
    size_t index = 0;
    for (const Deletion& deletion : deletions) {
        const i32 from = deletion.position - deletion.tolerance;
        const i32 to = deletion.position + deletion.tolerance;
        while (true) {
            while (index < static_cast<size_t>(tabs.itbdMac) && tabs.rgdxaTab[index] < from) ++index;
            if (index >= static_cast<size_t>(tabs.itbdMac)) return;
            if (tabs.rgdxaTab[index] > to) break;
            // The next stop slides into index, so index stays and one deletion can take several
            // stops. With stops 700, 720, 1440, position 720 and tolerance 25 cover 695 to 745:
            // the first two go, and 1440 ends the inner loop.
            RemoveAt(tabs, index);
        }
    }
}

void Add(CWTabs& tabs, std::span<const i16> positions, ByteSpan descriptors) {
    size_t index = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (static_cast<size_t>(tabs.itbdMac) >= kMaxTabStops) return;
        while (index < static_cast<size_t>(tabs.itbdMac) && tabs.rgdxaTab[index] < positions[i]) ++index;
        if (index == static_cast<size_t>(tabs.itbdMac)) {
            // All stops lie below this position, and the later positions are higher still, so the
            // rest is appended in one go, as far as the table has room.
            const size_t fitting = std::min(positions.size() - i, kMaxTabStops - index);
            std::copy_n(positions.begin() + i, fitting, tabs.rgdxaTab.begin() + index);
            std::copy_n(descriptors.begin() + i, fitting, tabs.rgtbd.begin() + index);
            tabs.itbdMac = static_cast<i16>(index + fitting);
            return;
        }
        // An equal position inserts nothing: the stop stays and just takes the new descriptor.
        if (tabs.rgdxaTab[index] > positions[i]) InsertAt(tabs, index, positions[i]);
        tabs.rgtbd[index] = descriptors[i];
        ++index;
    }
}

Vector<i16> ReadPositions(ByteReader& reader, size_t count) {
    Vector<i16> positions(count);
    for (i16& position : positions) position = reader.I16();
    return positions;
}

}  // namespace

void ChangeTabs(CWTabs& tabs, ByteSpan operand, TabChange kind) {
    ByteReader reader(operand);
    if (reader.AtEnd()) return;
    const size_t deletionSize = kind == TabChange::kTolerance ? 4 : 2;
    const u8 storedDeletions = reader.U8();
    // A count of 5 with 6 bytes left becomes 3 for kExact and 1 for kTolerance, whose deletions
    // also need two bytes each for the tolerance.
    const size_t deletionCount = std::min<size_t>(storedDeletions, reader.Remaining() / deletionSize);
    const Vector<i16> deleted = ReadPositions(reader, deletionCount);
    Vector<Deletion> deletions(deletionCount);
    for (size_t i = 0; i < deletionCount; ++i) {
        // The tolerances follow as a block after all the positions, hence the second pass over the
        // reader.
        deletions[i] = {deleted[i], kind == TabChange::kTolerance ? reader.I16() : i16{0}};
    }
    if (deletionCount != 0 && tabs.itbdMac > 0) Delete(tabs, deletions);
    if (reader.AtEnd()) return;
    const u8 storedAdditions = reader.U8();
    // Each addition takes three bytes: two for its position and one for its descriptor. The cut
    // count also decides where the descriptors begin.
    const size_t additionCount = std::min<size_t>(storedAdditions, reader.Remaining() / 3);
    const Vector<i16> added = ReadPositions(reader, additionCount);
    Add(tabs, added, reader.Take(additionCount));
}

}  // namespace pvword

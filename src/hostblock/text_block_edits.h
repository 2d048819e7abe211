#pragma once

#include "hostblock/host_text_block.h"

// Edits of finished text blocks that keep every position, count and id of the block in step: what the layout of
// objects and the building of the result block do to the parts.
namespace pvword {

// Puts the object's character 0x01 at the position (at most one past the last character) and its item among the
// object items in the order of those characters; the runs, cells and section breaks that follow move on by one.
void InsertInlineObject(HostTextBlock& block, u16 position, HostItem item);

// Makes room for one character inserted at the position: the cell that holds it grows, later cells move on.
void ShiftTableCells(Vector<HostTableGrid>& tables, u16 position);

// The block's names, which are written as its name list when there are any.
void SetNames(HostTextBlock& block, Vector<WString> names);

// Gives the part records of blocks new ids, 1, 2, ... in the order in which their runs first name them. A record
// that no run names gets id 0. The ids of text boxes within a block count afresh from 1; text boxes nested deeper
// than the reader nests them are error 9.
class RecordIdRenumbering {
public:
    void Renumber(HostTextBlock& block);
    // A serialised block, in place.
    void Renumber(MutableByteSpan block);
    // Counting starts again from 1 for the next blocks; ids already given keep their numbers.
    void Restart() { m_counter = 0; }

private:
    u16 NewId(u16 id);
    // The id given to a record that a run names; 0 for one that no run names.
    u16 GivenId(u16 id) const;
    void RenumberNested(MutableByteSpan document);

    Vector<u16> m_ids;  // the new id by the old one; 0 where none is given yet
    u16 m_counter = 0;
    size_t m_depth = 0;  // of the text boxes around the block being renumbered
};

}  // namespace pvword

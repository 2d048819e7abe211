#pragma once

#include "platform/base/containers.h"

namespace pvword {

// The nesting of fields as the walkers meet their marks: the instruction of a field (from its begin mark to its
// separator) is not text, its result is. A field begun inside an instruction, or inside a skipped field, is
// skipped whole. Marks that close nothing are ignored, and fields left open at a story's end stay open.
class CFFieldMarks {
public:
    void Begin();
    void Separate();
    void End();

    bool Open() const { return !m_frames.empty(); }
    // Whether the characters met now belong to an instruction or a skipped field rather than to the text.
    bool Hides() const { return !m_frames.empty() && (m_frames.back().skip || m_frames.back().inInstruction); }

private:
    struct Frame {
        bool inInstruction = true;
        bool skip = false;
    };
    Vector<Frame> m_frames;
};

}  // namespace pvword

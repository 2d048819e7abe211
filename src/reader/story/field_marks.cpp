/*
 * Tracks nested fields on a stack, each frame taking its skip state from the enclosing one.
 */
#include "reader/story/field_marks.h"

namespace pvword {

void CFFieldMarks::Begin() {
    // Asked before the push, since the new frame starts in its instruction and would itself answer
    // yes.
    const bool skip = Hides();
    m_frames.push_back({true, skip});
}

void CFFieldMarks::Separate() {
    if (!m_frames.empty()) m_frames.back().inInstruction = false;
}

void CFFieldMarks::End() {
    if (!m_frames.empty()) m_frames.pop_back();
}

}  // namespace pvword

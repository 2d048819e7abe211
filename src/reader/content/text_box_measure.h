#pragma once

#include "hostblock/object_records.h"
#include "pvword/platform.h"
#include "pvword/pvword.h"
#include "reader/content/shape.h"

// A text box must hold its text as the host lays it out: the host window, when there is one, tells the least size
// of the box's content, and the box grows to it.
namespace pvword {

struct TextBoxGrowth {
    i32 x = 0;  // twips
    i32 y = 0;
};

// The growth that the box needs beyond its rectangle; `nested` is the document block of its text.
TextBoxGrowth MeasureTextBox(const FI_SHAPE& shape, ByteSpan nested, HWND window);

// The box grows to the right and downwards; its wrap distances there shrink by as much.
void GrowTextBox(HostFloatingItem& head, TextBoxGrowth growth);

}  // namespace pvword

/*
 * Walks a metafile's bytes from the header to the end record and checks its sizes on the way, so
 * that tests can look at single records.
 */
#include "wmf_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pvword::testing {

Vector<WmfFunction> WmfView::Functions() const {
    Vector<WmfFunction> functions;
    for (const WmfRecordView& record : records) functions.push_back(record.function);
    return functions;
}

const WmfRecordView* WmfView::Find(WmfFunction function) const {
    const auto found = std::ranges::find(records, function, &WmfRecordView::function);
    return found == records.end() ? nullptr : &*found;
}

WmfView ParseWmf(ByteSpan metafile) {
    WmfView view;
    view.bytes.assign(metafile.begin(), metafile.end());
    // Reading from the view's copy keeps the record spans valid after the caller's bytes are gone;
    // a moved vector keeps its buffer.
    ByteReader reader(view.bytes);
    view.header = reader.Read<WmfHeader>();
    EXPECT_EQ(u64{view.header.sizeWords} * 2, metafile.size());
    u32 largest = 0;
    while (!reader.AtEnd()) {
        const u32 words = reader.U32();
        EXPECT_GE(words, 3u);
        largest = std::max(largest, words);
        const auto function = static_cast<WmfFunction>(reader.U16());
        // The size counts the record's own three words of head, so a size of 3 leaves no
        // parameters.
        view.records.push_back({function, reader.Take(2 * (u64{words} - 3))});
        if (function == WmfFunction::kEof) break;
    }
    EXPECT_TRUE(reader.AtEnd()) << "bytes after the end-of-file record";
    EXPECT_EQ(view.header.largestRecordWords, largest);
    return view;
}

}  // namespace pvword::testing

#pragma once

#include "writer/file/fib_image.h"

// The document's bookmarks: [MS-DOC] SttbfBkmk with their names, PlcfBkf and PlcfBkl with their places. The host
// gives a bookmark as a named point, so each one ends where it begins.
namespace pvword::fltexp {

class CFBookmarks {
public:
    // A host bookmark record's data: UTF-16, leading line feeds skipped, to the first NUL or line feed. Nothing is
    // added for a name that is empty. `cp` counts the characters of every story written before it.
    void AddBookmark(ByteSpan data, u32 cp);

    size_t Count() const { return m_cps.size(); }

    // The three tables, one after the other at the end of "1Table"; nothing without bookmarks.
    void WriteBookmarks(WordStream& table, FibImage& fib) const;

private:
    Vector<u32> m_cps;
    Vector<WString> m_names;
};

}  // namespace pvword::fltexp

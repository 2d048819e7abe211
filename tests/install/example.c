/* Prints the first text of a Word document; given a second path, writes the document there as Word 97-2003. */
#include <fcntl.h>
#include <pvword/pvword.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* One UTF-16 character in UTF-8; U+000A ends a paragraph, and a half of a surrogate pair is shown as '?'. */
static void Print(unsigned c) {
    if (c >= 0xD800 && c < 0xE000) c = '?';
    if (c < 0x80)
        putchar(c);
    else if (c < 0x800)
        printf("%c%c", 0xC0 | c >> 6, 0x80 | (c & 0x3F));
    else
        printf("%c%c%c", 0xE0 | c >> 12, 0x80 | (c >> 6 & 0x3F), 0x80 | (c & 0x3F));
}

int main(int argc, char** argv) {
    int file = argc > 1 ? open(argv[1], O_RDONLY) : -1;
    if (file < 0) return fprintf(stderr, "usage: example IN.doc [OUT.doc]\n"), 2;
    uint64_t slot = PV_INTERFACE_VERSION; /* in: the host's version; out: the document block */
    uint16_t code = PV_Import(NULL, file, NULL, &slot, NULL, 0);
    close(file);
    if (code != PV_OK) return fprintf(stderr, "cannot read %s: error %u\n", argv[1], code), 1;
    HGLOBAL block = (HGLOBAL)(uintptr_t)slot; /* ours now: we free it */

    /* The block's header gives its own length at byte 4. The first text block follows: a word whose low half
     * counts its characters, then the characters in UTF-16, little-endian. */
    const unsigned char* bytes = GlobalLock(block);
    uint32_t header, length;
    memcpy(&header, bytes + 4, 4);
    memcpy(&length, bytes + header, 4);
    const unsigned char* text = bytes + header + 4;
    for (uint32_t i = 0; i < (length & 0xFFFF); ++i) Print(text[2 * i] | text[2 * i + 1] << 8);
    putchar('\n');
    GlobalUnlock(block);

    if (argc > 2) {
        file = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
        code = file < 0 ? PV_ERROR_WRITE : PV_Export(block, file, NULL, NULL, NULL);
        if (file >= 0) close(file);
        if (code != PV_OK) fprintf(stderr, "cannot write %s: error %u\n", argv[2], code);
    }
    GlobalFree(block);
    return code == PV_OK ? 0 : 1;
}

/* The Word document filter, libpvword.so. docs/host-interface.md describes the document block. */
#ifndef PVWORD_PVWORD_H
#define PVWORD_PVWORD_H

#include <stdint.h>
#include <uchar.h>

#include "platform.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    PV_INTERFACE_VERSION = 1800,
    PV_NO_FILE = -1 /* in place of a file descriptor */
};

/* What PV_Import and PV_Export return. */
enum {
    PV_OK = 0,
    PV_ERROR_NOT_A_DOCUMENT = 1,
    PV_ERROR_DAMAGED = 2,
    PV_ERROR_OUT_OF_MEMORY = 3,
    PV_ERROR_READ = 4,
    PV_ERROR_WRITE = 5,
    PV_ERROR_COMPOUND_FILE = 6,
    PV_ERROR_UNSUPPORTED = 8,
    PV_ERROR_INTERNAL = 9,
    PV_ERROR_VERSION = 10,
    PV_ERROR_ENCRYPTED = 12
};

/* FilterParams.options */
enum {
    PV_OPTION_TITLE = 0x80,                  /* FilterParams.title is handed back on import and used on export */
    PV_OPTION_HYPERLINKS = 0x400,            /* HYPERLINK fields become link records */
    PV_OPTION_OBJECTS_AS_PICTURES = 0x10000, /* embedded objects arrive as their pictures */
    PV_OPTION_KEEP_FIELDS = 0x80000          /* the fields of FilterParams.keptFields arrive as fields */
};

#define PV_NO_PAGE_COLOR 0x80000000u

/* The message that asks the host window to lay out a text box. Its lParam points to a PV_MeasureRequest. After an
 * answer other than 0 the filter sends WM_GETMINMAXINFO and takes ptMinTrackSize, in pixels, as the least size. */
enum { PV_MESSAGE_MEASURE = 0x800 };

#pragma pack(push, 1)

/* Lengths are twips. "In" and "out" are said of PV_Import; PV_Export reads the fields marked "export". */
typedef struct FilterParams {
    uint16_t version; /* in: replaces the version in the slot */
    uint8_t reserved2[2];
    const char16_t* location;      /* in: the document's path or URL */
    const char16_t* hyperlinkBase; /* in, export */
    uint32_t pageWidth;            /* out, export: 0 takes the document's */
    uint32_t pageHeight;
    uint16_t leftMargin; /* out, export: from 0x8000 up, the document's is taken */
    uint16_t topMargin;
    uint16_t rightMargin;
    uint16_t bottomMargin;
    HGLOBAL title;       /* out, export: terminated UTF-16, with PV_OPTION_TITLE; the host frees it */
    uint32_t pageColor;  /* out, export: 0x00BBGGRR, or PV_NO_PAGE_COLOR */
    uint32_t reserved48; /* out: 0 */
    uint8_t reserved52[142];
    uint32_t options; /* in, export */
    uint8_t reserved198[12];
    const char16_t* fallbackBase; /* in: the base for links when neither host nor document names one */
    uint8_t reserved218[36];
    uint16_t countryCode; /* export: the telephone country code that selects the document's language */
    uint8_t reserved256[4];
    HWND window; /* in: asked for the least size of text boxes */
    uint8_t reserved268[46];
    const char16_t* keptFields; /* in: terminated keywords, closed by an empty one; null keeps the usual fields */
    uint8_t reserved322[20];
} FilterParams;

typedef struct FilterInfo {
    uint32_t size; /* in: the room in this block; out: the bytes written */
    uint32_t importVersion;
    uint32_t exportVersion;
    uint32_t hostValue; /* this and the following are constants that the host interprets */
    uint16_t hostWords[5];
    uint8_t reserved[30];
} FilterInfo;

typedef struct PV_MeasureRequest {
    uint16_t version;
    intptr_t file; /* PV_NO_FILE */
    uint8_t reserved10[8];
    const void* block; /* a document block that holds the text box's text */
    uint8_t reserved26[8];
    uint16_t format; /* 10 */
    uint8_t reserved36[36];
} PV_MeasureRequest;

#pragma pack(pop)

/* Reads a Word document, given as global memory, else as a descriptor (from its position on), else as a pointer.
 * The slot holds the host's interface version on entry; on return it holds the HGLOBAL of the document block, which
 * the host frees, or 0. params may be null. */
PV_API uint16_t PV_Import(HGLOBAL document, intptr_t file, const void* memory, uint64_t* slot, FilterParams* params,
                          uint64_t unused);

/* Writes a document block as Word 97-2003: into the file at its position or, with PV_NO_FILE, into new global memory
 * that is stored in *result and that the host frees. params and size may be null. */
PV_API uint16_t PV_Export(HGLOBAL block, intptr_t file, HGLOBAL* result, const FilterParams* params, uint32_t* size);

PV_API void GetFilterInfo(FilterInfo* info);

#ifdef __cplusplus
}
#endif

#endif

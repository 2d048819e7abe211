/* A host written in C: it loads the filter as a host would, through dlopen and the public headers alone, and checks
 * what crosses the boundary byte by byte. Arguments: the paths of libpvplatform.so and libpvword.so. */
#include <dlfcn.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "pvword/pvword.h"

/* The layouts that a host compiles against, as the interface fixes them. */
_Static_assert(sizeof(FilterInfo) == 56, "FilterInfo");
_Static_assert(sizeof(FilterParams) == 342, "FilterParams");
_Static_assert(offsetof(FilterParams, title) == 36, "FilterParams.title");
_Static_assert(offsetof(FilterParams, options) == 194, "FilterParams.options");
_Static_assert(offsetof(FilterParams, fallbackBase) == 210, "FilterParams.fallbackBase");
_Static_assert(offsetof(FilterParams, countryCode) == 254, "FilterParams.countryCode");
_Static_assert(offsetof(FilterParams, window) == 260, "FilterParams.window");
_Static_assert(offsetof(FilterParams, keptFields) == 314, "FilterParams.keptFields");
_Static_assert(sizeof(PV_MeasureRequest) == 72, "PV_MeasureRequest");

static int g_failures = 0;

#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++g_failures;                                                           \
        }                                                                           \
    } while (0)

typedef void (*GetFilterInfoFunction)(FilterInfo*);
typedef uint16_t (*ImportFunction)(HGLOBAL, intptr_t, const void*, uint64_t*, FilterParams*, uint64_t);
typedef uint16_t (*ExportFunction)(HGLOBAL, intptr_t, HGLOBAL*, const FilterParams*, uint32_t*);
typedef HGLOBAL (*GlobalAllocFunction)(uint32_t, size_t);
typedef void* (*GlobalLockFunction)(HGLOBAL);
typedef size_t (*GlobalSizeFunction)(HGLOBAL);
typedef HGLOBAL (*GlobalFreeFunction)(HGLOBAL);

/* dlsym gives an object pointer; POSIX vouches for reading it as a function pointer in this way. */
#define LOAD(function, library, name) (*(void**)&(function) = dlsym((library), (name)))

/* The block after GetFilterInfo, given room for `room` bytes in a larger area filled with 0xEE. */
static void FilterInfoWith(GetFilterInfoFunction get, uint32_t room, unsigned char area[64]) {
    memset(area, 0xEE, 64);
    memcpy(area, &room, sizeof room);
    get((FilterInfo*)area);
}

static void CheckFilterInfo(GetFilterInfoFunction get) {
    static const unsigned char kWhole[56] = {56, 0, 0, 0, 0x08, 0x07, 0, 0,  0x08, 0x07, 0, 0,  1,
                                             0,  0, 0, 1, 0,    0,    0, 31, 0,    161,  1, 44, 1};
    unsigned char area[64];
    FilterInfoWith(get, 3, area);
    CHECK(area[0] == 3 && area[4] == 0xEE);
    FilterInfoWith(get, 10, area);
    CHECK(area[0] == 10 && memcmp(area + 4, kWhole + 4, 6) == 0 && area[10] == 0xEE);
    FilterInfoWith(get, 100, area);
    CHECK(memcmp(area, kWhole, sizeof kWhole) == 0 && area[56] == 0xEE);
    get(NULL);
}

static void CheckGlobalMemory(void* platform) {
    GlobalAllocFunction alloc;
    GlobalLockFunction lock;
    GlobalSizeFunction size;
    GlobalFreeFunction release;
    if (!LOAD(alloc, platform, "GlobalAlloc") || !LOAD(lock, platform, "GlobalLock") ||
        !LOAD(size, platform, "GlobalSize") || !LOAD(release, platform, "GlobalFree")) {
        fprintf(stderr, "libpvplatform.so lacks global memory\n");
        ++g_failures;
        return;
    }
    HGLOBAL block = alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 5);
    CHECK(block && size(block) == 5 && ((const char*)lock(block))[4] == 0);
    CHECK(release(block) == NULL && size(block) == 0 && release(block) == block);
}

/* A page that can be neither read nor written: where a careless filter would fault. */
static void* ForbiddenPage(void) {
    void* const page = mmap(NULL, (size_t)sysconf(_SC_PAGESIZE), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return page == MAP_FAILED ? NULL : page;
}

static void CheckImportCodes(ImportFunction import, void* forbidden) {
    uint64_t slot = PV_INTERFACE_VERSION;
    CHECK(import(NULL, PV_NO_FILE, NULL, &slot, NULL, 0) == PV_ERROR_READ && slot == 0);
    slot = PV_INTERFACE_VERSION - 100;
    CHECK(import(NULL, PV_NO_FILE, NULL, &slot, NULL, 0) == PV_ERROR_VERSION && slot == 0);
    slot = PV_INTERFACE_VERSION;
    CHECK(import(NULL, PV_NO_FILE, NULL, &slot, (FilterParams*)forbidden, 0) == PV_ERROR_READ);
}

static void CheckExportCodes(ExportFunction export_, void* platform, void* forbidden) {
    GlobalAllocFunction alloc;
    GlobalLockFunction lock;
    GlobalFreeFunction release;
    if (!LOAD(alloc, platform, "GlobalAlloc") || !LOAD(lock, platform, "GlobalLock") ||
        !LOAD(release, platform, "GlobalFree")) {
        ++g_failures;
        return;
    }
    HGLOBAL result = NULL;
    CHECK(export_(NULL, PV_NO_FILE, &result, NULL, NULL) == PV_ERROR_NOT_A_DOCUMENT && result == NULL);
    HGLOBAL block = alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 15);
    unsigned char* const header = (unsigned char*)lock(block);
    header[0] = 0x6C; /* version 1900 */
    header[1] = 0x07;
    CHECK(export_(block, PV_NO_FILE, &result, NULL, NULL) == PV_ERROR_VERSION);
    header[0] = 0x08; /* 1800, one part, a header of 14 bytes; no writable place for the result */
    header[2] = 1;
    header[4] = 14;
    CHECK(export_(block, PV_NO_FILE, (HGLOBAL*)forbidden, NULL, NULL) == PV_ERROR_WRITE);
    release(block);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s libpvplatform.so libpvword.so\n", argv[0]);
        return 2;
    }
    void* const platform = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    void* const filter = platform ? dlopen(argv[2], RTLD_NOW | RTLD_LOCAL) : NULL;
    if (!filter) {
        fprintf(stderr, "cannot load: %s\n", dlerror());
        return 1;
    }
    GetFilterInfoFunction get;
    CHECK(LOAD(get, filter, "GetFilterInfo") != NULL);
    if (get) CheckFilterInfo(get);
    CheckGlobalMemory(platform);

    /* The working exports join as they are built; each is then held to the codes that a host relies on. */
    void* const forbidden = ForbiddenPage();
    ImportFunction import;
    ExportFunction export_;
    if (LOAD(import, filter, "PV_Import"))
        CheckImportCodes(import, forbidden);
    else
        printf("PV_Import is not exported yet: its codes are not checked\n");
    if (LOAD(export_, filter, "PV_Export"))
        CheckExportCodes(export_, platform, forbidden);
    else
        printf("PV_Export is not exported yet: its codes are not checked\n");

    /* The filter may come and go, as often as the host likes, and works each time; the sanitizers' leak check at the
     * end sees what a load left behind. The platform library stays for the life of the process, as it holds the
     * blocks. */
    dlclose(filter);
    for (int round = 0; round < 20 && import && export_; ++round) {
        void* const again = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
        CHECK(again != NULL);
        if (!again || !LOAD(import, again, "PV_Import") || !LOAD(export_, again, "PV_Export")) break;
        CheckImportCodes(import, forbidden);
        CheckExportCodes(export_, platform, forbidden);
        dlclose(again);
    }
    return g_failures == 0 ? 0 : 1;
}

/* What a host and the filter share where there is no Windows: global memory and the host window.
 * Both live in libpvplatform.so, which stays loaded as long as blocks or windows exist. Every call may be made from
 * any thread. */
#ifndef PVWORD_PLATFORM_H
#define PVWORD_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

#define PV_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* A block of global memory. A handle that is stale or was never given out is refused by every call. */
typedef struct PV_GlobalBlock* HGLOBAL;

enum {
    GMEM_MOVEABLE = 0x0002,
    GMEM_ZEROINIT = 0x0040,
    GMEM_LOCKCOUNT = 0x00FF,     /* in the result of GlobalFlags */
    GMEM_INVALID_HANDLE = 0x8000 /* in the result of GlobalFlags */
};

PV_API HGLOBAL GlobalAlloc(uint32_t flags, size_t size); /* null when there is no memory */
PV_API void* GlobalLock(HGLOBAL block);                  /* the bytes; null for an invalid handle */
PV_API int GlobalUnlock(HGLOBAL block);                  /* nonzero while the block is still locked */
PV_API size_t GlobalSize(HGLOBAL block);                 /* exactly the size asked for; 0 for an invalid handle */
PV_API HGLOBAL GlobalFree(HGLOBAL block);                /* null on success, else the handle */
PV_API uint32_t GlobalFlags(HGLOBAL block);

/* A host window is a callback that the host has registered. */
typedef struct PV_Window* HWND;
typedef intptr_t (*PV_WindowProc)(void* context, uint32_t message, uintptr_t wParam, intptr_t lParam);

PV_API HWND PV_RegisterWindow(PV_WindowProc procedure, void* context); /* null on failure */
PV_API void PV_UnregisterWindow(HWND window);
PV_API int IsWindow(HWND window);
/* Calls the window's procedure on this thread and returns its answer; 0 for an invalid handle. */
PV_API intptr_t SendMessageA(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* The lParam of this message points to a MINMAXINFO for the window to fill. */
enum { WM_GETMINMAXINFO = 0x0024 };

typedef struct POINT {
    int32_t x, y;
} POINT;

typedef struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
} MINMAXINFO;

#ifdef __cplusplus
}
#endif

#endif

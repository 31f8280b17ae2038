/* What host and filter must share because the operating system does not provide it: global memory and the host
 * window's callback. Both link libzq_host. Every function may be called from any thread. */
#ifndef ZQ_HOST_H
#define ZQ_HOST_H

#include <stddef.h>
#include <stdint.h>

#ifdef _WIN32
/* The libraries' definition files name what they export. */
#define ZQ_API
#else
#define ZQ_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A block of global memory; on Windows the system's own. A handle that is unknown or freed is reported invalid and
 * never dereferenced. */
typedef void* ZQ_HGLOBAL;

#ifdef _WIN32
/* A file handle, as CreateFile gives it. */
typedef void* ZQ_HFILE;
#define ZQ_INVALID_FILE ((ZQ_HFILE)(intptr_t)-1)
#else
/* A file descriptor. */
typedef int ZQ_HFILE;
#define ZQ_INVALID_FILE (-1)
#endif

enum {
    ZQ_GMEM_FIXED = 0x0,            /* the handle is itself the address of the bytes */
    ZQ_GMEM_MOVEABLE = 0x2,         /* the bytes are reached through ZQ_GlobalLock */
    ZQ_GMEM_ZEROINIT = 0x40,        /* the bytes start as zeros */
    ZQ_GMEM_LOCKCOUNT = 0xff,       /* in the result of ZQ_GlobalFlags: the lock count */
    ZQ_GMEM_INVALID_HANDLE = 0x8000 /* the result of ZQ_GlobalFlags for a handle that names no block */
};

/* A new block of exactly `size` bytes; null when memory is exhausted. */
ZQ_API ZQ_HGLOBAL ZQ_GlobalAlloc(uint32_t flags, size_t size);
/* Raises the lock count and gives the address of the bytes; null for an invalid handle. */
ZQ_API void* ZQ_GlobalLock(ZQ_HGLOBAL block);
/* Lowers the lock count; not 0 while the block is still locked. */
ZQ_API int ZQ_GlobalUnlock(ZQ_HGLOBAL block);
/* The size given to ZQ_GlobalAlloc; 0 for an invalid handle. */
ZQ_API size_t ZQ_GlobalSize(ZQ_HGLOBAL block);
/* The lock count, or ZQ_GMEM_INVALID_HANDLE. */
ZQ_API uint32_t ZQ_GlobalFlags(ZQ_HGLOBAL block);
/* Frees the block, locked or not. Null on success, else the handle. */
ZQ_API ZQ_HGLOBAL ZQ_GlobalFree(ZQ_HGLOBAL block);

/* A host window: a handle for which the host has registered a callback. */
typedef void* ZQ_HWND;

/* Answers a message on the thread that runs the conversion. `record` belongs to the sender. */
typedef intptr_t (*ZQ_WINDOW_PROC)(void* context, uint32_t message, uintptr_t word, void* record);

/* A new window whose messages go to `callback`; null when memory is exhausted. */
ZQ_API ZQ_HWND ZQ_RegisterWindow(ZQ_WINDOW_PROC callback, void* context);
ZQ_API void ZQ_UnregisterWindow(ZQ_HWND window);
ZQ_API int ZQ_IsWindow(ZQ_HWND window);
/* The callback's answer; 0 when the handle is no window. */
ZQ_API intptr_t ZQ_SendMessage(ZQ_HWND window, uint32_t message, uintptr_t word, void* record);

#ifdef __cplusplus
}
#endif

#endif

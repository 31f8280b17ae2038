/* The DOCX filter: turns a DOCX package into the host's document block and back. A conversion runs on the calling
 * thread, and any number of threads may convert at once. */
#ifndef ZQ_DOX_H
#define ZQ_DOX_H

#include "zq_host.h"

#ifdef __cplusplus
extern "C" {
typedef char16_t ZQ_WCHAR;
#else
typedef uint16_t ZQ_WCHAR;
#endif

/* The version of the document block that the filter writes and reads. */
#define ZQ_BLOCK_VERSION 1800

/* The results of ZQ_Import and ZQ_Export. */
enum ZQ_RESULT {
    ZQ_OK = 0,
    ZQ_ERROR_UNUSABLE_INPUT = 1,
    ZQ_ERROR_INCONSISTENT_CONTENT = 2,
    ZQ_ERROR_OUT_OF_MEMORY = 3,
    ZQ_ERROR_READ = 4,  /* the source cannot be read */
    ZQ_ERROR_WRITE = 5, /* the output cannot be written */
    ZQ_ERROR_OTHER = 9,
    ZQ_ERROR_VERSION = 10
};

/* The bits of HD_PARAM_RECORD.options. */
enum {
    ZQ_OPTION_TITLE_BLOCK = 0x80,       /* HD_PARAM_RECORD.titleBlock is in use */
    ZQ_OPTION_HYPERLINK_FIELDS = 0x400, /* HYPERLINK fields become links */
    ZQ_OPTION_OLE_AS_PICTURE = 0x10000, /* embedded objects are imported as their previews only */
    ZQ_OPTION_KEEP_FIELDS = 0x80000     /* fields and content controls are kept as field marks */
};

/* What the import sends to HD_PARAM_RECORD.window for each text frame, with a `word` of 0. A host that answers 0 to the
 * first is not sent the second, and the frame then keeps its size. */
enum ZQ_MESSAGE {
    ZQ_MESSAGE_LOAD_FRAME = 0x800,     /* HD_LOAD_FRAME: answer not 0 when the frame's content has been taken in */
    ZQ_MESSAGE_GET_MIN_MAX_INFO = 0x24 /* ZQ_MIN_MAX_INFO: fill in the size that this content needs */
};

#pragma pack(push, 1)

/* The host's settings for one conversion. The record and everything it points to stay the host's. Strings are UTF-16
 * and end in a NUL; lengths are twips. A successful import writes the page values back; the export only reads. */
typedef struct HD_PARAM_RECORD {
    uint16_t version; /* import: replaces the version asked for in the result slot */
    uint8_t unused1[2];
    const ZQ_WCHAR* location;         /* import: a folder under which every absolute link is moved */
    const ZQ_WCHAR* documentLocation; /* the document's folder, against which relative links are resolved */
    int32_t pageWidth;                /* export: 0 takes the block's */
    int32_t pageHeight;
    int16_t marginLeft; /* export: -1 takes the block's */
    int16_t marginTop;
    int16_t marginRight;
    int16_t marginBottom;
    ZQ_HGLOBAL titleBlock; /* with ZQ_OPTION_TITLE_BLOCK: the title; the import frees this block and stores a new one */
    uint32_t pageColor;    /* 0x00BBGGRR; 0x80000000 is none */
    uint32_t reserved;     /* the import writes 0 */
    uint8_t unused2[142];
    uint32_t options;
    uint8_t unused3[12];
    const ZQ_WCHAR* furtherLocation; /* import: the document's own path, used when nothing else gives a location */
    uint8_t unused4[16];
    uint32_t sourceLength; /* import: the bytes behind the source pointer; 0 when not known */
    uint8_t unused5[22];
    ZQ_HWND window; /* import: asked for the minimum size of text frames (see ZQ_MESSAGE) */
    uint8_t unused6[46];
    const ZQ_WCHAR* fieldKeywords; /* with ZQ_OPTION_KEEP_FIELDS: the keywords to keep, an empty one last; or null */
    uint8_t unused7[20];
} HD_PARAM_RECORD;

/* The content of a text frame. */
typedef struct HD_LOAD_FRAME {
    uint16_t version; /* of the block */
    int64_t unset;    /* -1 */
    uint8_t unused1[8];
    const void* block; /* the frame's nested document block; it stays the filter's, and lasts for both messages */
    uint8_t unused2[8];
    uint16_t hostValue; /* 10, a constant that only the host interprets */
    uint8_t unused3[36];
} HD_LOAD_FRAME;

/* In pixels, at 96 to the inch. */
typedef struct ZQ_PIXEL_SIZE {
    int32_t x;
    int32_t y;
} ZQ_PIXEL_SIZE;

/* Arrives as zeros. */
typedef struct ZQ_MIN_MAX_INFO {
    ZQ_PIXEL_SIZE unused1[3];
    ZQ_PIXEL_SIZE minTrackSize; /* the least room that the content needs; a side that is not positive asks for none */
    ZQ_PIXEL_SIZE unused2;
} ZQ_MIN_MAX_INFO;

/* The filter's description of itself. */
typedef struct HD_FILTER_INFO {
    uint32_t size;         /* in: the bytes that the caller has room for, at least 4; out: the bytes written */
    uint32_t readVersion;  /* of the document block */
    uint32_t writeVersion; /* of the document block */
    uint32_t hostValue;    /* this and the next five are constants that only the host interprets */
    uint16_t hostWords[5];
    uint8_t reserved[30];
} HD_FILTER_INFO;

#pragma pack(pop)

/* Reads a DOCX package into a new document block. The first source that is given is read, and stays the caller's:
 *   sourceBlock   global memory holding the package, or null
 *   sourceFile    a file read from its position to its end, or ZQ_INVALID_FILE
 *   sourceMemory  the package's bytes (see HD_PARAM_RECORD.sourceLength), or null
 *   slot          in: the version asked for, in the low 16 bits; out: the block's ZQ_HGLOBAL, which the caller frees,
 *                 or 0 after a failure
 *   params        may be null
 *   reserved      never read
 * Returns a ZQ_RESULT. */
ZQ_API uint16_t ZQ_Import(ZQ_HGLOBAL sourceBlock, ZQ_HFILE sourceFile, const void* sourceMemory, uint64_t* slot,
                          HD_PARAM_RECORD* params, void* reserved);

/* Writes a document block as a DOCX package.
 *   block       stays the caller's and is only read
 *   outputFile  cut at its position and written from there; ZQ_INVALID_FILE for output to memory
 *   output      for output to memory: receives the package's handle, which the caller frees
 *   params      may be null
 *   size        receives the package's size; may be null
 * Returns a ZQ_RESULT. */
ZQ_API uint16_t ZQ_Export(ZQ_HGLOBAL block, ZQ_HFILE outputFile, ZQ_HGLOBAL* output, const HD_PARAM_RECORD* params,
                          uint32_t* size);

/* Fills as much of the caller's record as its `size` field allows. */
ZQ_API void GetFilterInfo(HD_FILTER_INFO* info);

#ifdef __cplusplus
}
#endif

#endif

#pragma once

#include <cstdint>

// The fixed parts of a zip archive's records, as PKWARE's APPNOTE lays them out. The initial values are those of an
// empty stored entry.

constexpr uint32_t kZipLocalSignature = 0x04034b50;
constexpr uint32_t kZipCentralSignature = 0x02014b50;
constexpr uint32_t kZipDigitalSignature = 0x05054b50;  // may follow the last central record
constexpr uint32_t kZipEndSignature = 0x06054b50;

constexpr uint16_t kZipVersion10 = 10;
constexpr uint16_t kZipVersion20 = 20;
constexpr uint16_t kZipStored = 0;
constexpr uint16_t kZipDeflated = 8;
constexpr uint16_t kZipHasDataDescriptor = 0x8;  // the local header was written before its CRC and sizes were known
constexpr uint32_t kZipArchiveAttribute = 0x20;
// The earliest date that the format can hold, 1 January 1980 (day 1, month 1, years since 1980 in the high bits); a
// date of 0 names month 0 and day 0, which readers show as no date or reject.
constexpr uint16_t kZipFirstDate = (1 << 5) | 1;

#pragma pack(push, 1)

// The fields that an entry's two headers share.
struct ZipEntryFields {
    uint16_t versionNeeded = kZipVersion20;
    uint16_t flags = 0;
    uint16_t method = kZipStored;
    uint16_t time = 0;
    uint16_t date = kZipFirstDate;
    uint32_t crc = 0;  // of the unpacked bytes
    uint32_t packedSize = 0;
    uint32_t size = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};

// Followed by the name, the extra field and the data.
struct ZipLocalHeader {
    uint32_t signature = kZipLocalSignature;
    ZipEntryFields entry;
};
static_assert(sizeof(ZipLocalHeader) == 30);

// Followed by the name, the extra field and the comment.
struct ZipCentralRecord {
    uint32_t signature = kZipCentralSignature;
    uint16_t versionMadeBy = kZipVersion20;
    ZipEntryFields entry;
    uint16_t commentLength = 0;
    uint16_t disk = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
};
static_assert(sizeof(ZipCentralRecord) == 46);

// Followed by the archive's comment.
struct ZipEndRecord {
    uint32_t signature = kZipEndSignature;
    uint16_t disk = 0;
    uint16_t directoryDisk = 0;
    uint16_t entriesOnDisk = 0;
    uint16_t entries = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;
    uint16_t commentLength = 0;
};
static_assert(sizeof(ZipEndRecord) == 22);

#pragma pack(pop)

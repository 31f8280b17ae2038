#pragma once

#include "platform/binary.h"

#include <array>
#include <string>
#include <string_view>

// OLE compound files ([MS-CFB]): a tree of storages and streams in one block of bytes.
namespace platform {

struct ClassId {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    bool operator==(const ClassId&) const = default;
};

struct CompoundFile {
    static constexpr uint32_t kRoot = 0;

    struct Entry {
        std::u16string name;  // at most 31 characters
        uint32_t parent = kRoot;
        bool isStorage = false;
        Bytes data;
        ClassId classId;
        uint32_t stateBits = 0;
        uint64_t created = 0;
        uint64_t modified = 0;
    };

    std::vector<Entry> entries{{.name = u"Root Entry", .isStorage = true}};
    bool hasLargeSectors = false;  // version 4

    // Among the root's own streams. Names are compared without case.
    std::optional<ByteSpan> FindStream(std::u16string_view name) const;
    // Adds a stream to the root, or replaces its bytes. False when a storage has the name.
    bool SetStream(std::u16string_view name, Bytes data);
};

// Nothing when the file is damaged. No sector is read twice, so the streams together never exceed the file.
std::optional<CompoundFile> ReadCompoundFile(ByteSpan bytes);

// Nothing when the file would reach 2 GB.
std::optional<Bytes> WriteCompoundFile(const CompoundFile& file);

}  // namespace platform

#pragma once

#include "frame/bytes.h"
#include "frame/memory.h"
#include "package/zip_records.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct z_stream_s;

enum class ZipResult {
    ok,
    outOfMemory,
    streamFailed,  // the data is damaged or cut short, or does not have the announced size
    unsupported,   // the entry's method or version
    wrongCrc,
    zlibUnavailable,  // its stream could not be set up
};

// Packs one entry after another with one raw deflate stream: setting that up costs far more than a small part.
class Deflater {
public:
    // The next piece of the current entry, which Part::TakeData ends. That also reports any failure.
    void Add(ByteSpan piece);

private:
    friend class Part;

    struct Entry {
        ZipResult result = ZipResult::ok;
        Bytes packed;
        uint32_t size = 0;
        uint32_t crc = 0;
    };

    struct EndStream {
        void operator()(z_stream_s* stream) const;
    };

    bool Restart();
    void Deflate(ByteSpan piece, bool last);
    Entry Finish();

    std::unique_ptr<z_stream_s, EndStream> stream_;
    Entry entry_;
};

// One entry of an archive. An entry that was read points into the archive's bytes; one to be written owns its own.
class Part {
public:
    Part() = default;
    Part(Part&&) = default;
    Part& operator=(Part&&) = default;

    // Nothing when the local header is wrong, or it or its name runs past the archive's end.
    static std::optional<Part> ReadFromDirectory(const ZipCentralRecord& record, ByteSpan archive);

    // UTF-8.
    std::string_view GetName() const { return TextOfBytes(name_); }
    // The unpacked size that the archive announces; only GetData verifies it.
    uint32_t Size() const { return record_.entry.size; }
    // The same, or 0 when GetData would not even begin.
    uint32_t PlausibleSize() const { return CheckBeforeUnpacking() == ZipResult::ok ? Size() : 0; }
    // Unpacks and checks the entry. On failure `bytes` is empty.
    ZipResult GetData(Bytes& bytes) const;
    // The same piece by piece; a failure disowns the pieces before it.
    ZipResult GetData(const ByteSink& sink) const;

    // False for an empty name, or one too long for the format.
    bool SetName(std::u16string_view name);
    // No bytes give a stored entry, any others a deflated one.
    ZipResult SetData(ByteSpan bytes, Deflater& deflater);
    // The same for the bytes that were added to the deflater.
    ZipResult TakeData(Deflater& deflater);
    // A stored entry of a copy of the bytes, for data that deflating would not make smaller.
    ZipResult SetStoredData(ByteSpan bytes);

private:
    friend class ZipPackage;

    ZipResult CheckBeforeUnpacking() const;
    ZipResult Inflate(const ByteSink& sink) const;

    ZipCentralRecord record_;
    ByteSpan name_;
    ByteSpan data_;  // of an entry that was read: all the rest of the archive
    Bytes ownName_;
    Bytes ownData_;
};

// Hands on the entry's bytes. Ends the conversion with ZQ_ERROR_OUT_OF_MEMORY, or ZQ_ERROR_READ for any other failure.
void UnpackPart(const Part& part, const ByteSink& sink);

// The entries of one archive by name: one disk, no ZIP64, no encryption.
class ZipPackage {
public:
    // Reads the directory. The bytes are not copied and must outlive the package.
    bool Open(ByteSpan source);
    // One leading '/' is ignored. An entry of exactly that name comes first, else the first whose name differs only
    // in ASCII case. Null when there is no such entry.
    const Part* GetPart(std::u16string_view name) const;

    // False when the name is taken.
    bool AddPart(Part part);
    // 0 without entries, and when their number or size is more than the format can hold.
    uint32_t GetArchiveSize() const;
    // Into GetArchiveSize() bytes, the entries in byte order of their names.
    void WriteArchive(std::span<uint8_t> archive) const;
    // Allocates the block and gives its size; 0, and no block, when there is no archive to write.
    uint32_t SaveToHGlobal(CGlobalMemory& block) const;

private:
    bool IsValidEndRecord(const ZipEndRecord& end, size_t position, size_t& recordsLeft) const;
    void ReadDirectory(const ZipEndRecord& end);
    // Most packages name every part as it is written, so the folded names are only made when a name is first missed.
    void FoldNames() const;
    void AddFoldedName(const Part& part) const;

    ByteSpan source_;
    std::map<std::string_view, Part> parts_;  // each key views the name of its part
    std::vector<const Part*> added_;          // in the order they were added
    // By the name with ASCII capitals in lower case.
    mutable std::optional<std::map<std::u16string, const Part*>> foldedNames_;
};

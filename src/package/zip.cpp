/*
 * Reads and writes ZIP archives in memory. Reading starts at ZipPackage::Open, which looks
 * backwards for a believable end record and walks the directory behind it; each Part then only
 * views the archive's bytes, and its data is checked when GetData unpacks it. For writing, a
 * Deflater gathers the pieces of one entry, a Part takes the result over, and WriteArchive puts
 * out the parts after GetArchiveSize has given the size. Names are kept as UTF-8, with a second
 * index of case-folded names built on demand.
 */
#include "package/zip.h"

#include "frame/checked.h"
#include "frame/strings.h"
#include "platform/crc.h"
#include "platform/text.h"

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace {

// A negative window size makes zlib use raw deflate without its own header and checksum, as ZIP
// entries require.
constexpr int kRawDeflateWindow = -MAX_WBITS;
constexpr int kDeflateMemoryLevel = 8;
constexpr uInt kPieceSize = 16 * 1024;

// The best that deflate can do is 258 bytes in two bits.
constexpr uint64_t MaxInflatedSize(uint64_t packedSize)
{
    // 258 bytes in two bits are 1032 in a byte. In 64 bits the product cannot overflow for a
    // 32-bit packed size.
    return 1032 * packedSize + 64;
}

// Nothing when the record does not lie wholly inside the bytes.
template <PlainRecord T>
std::optional<T> RecordAt(ByteSpan bytes, uint64_t offset)
{
    // Tested before the subspan, which must not start past the end. Offsets are 64 bits wide, so a
    // 32-bit field plus the record's size does not wrap.
    if (offset + sizeof(T) > bytes.size())
        return std::nullopt;
    return ByteCursor(bytes.subspan(offset)).Read<T>();
}

uint64_t LengthOf(const ZipCentralRecord& record)
{
    // The name, the extra field and the comment follow the fixed record, so this is also the
    // distance to the next one.
    return sizeof record + record.entry.nameLength + record.entry.extraLength + record.commentLength;
}

std::string ToEntryName(std::u16string_view name)
{
    return WideStringToMultiByte(name, platform::kUtf8CodePage);
}

}  // namespace

void Deflater::EndStream::operator()(z_stream* stream) const
{
    // Frees what zlib allocated for the stream; the structure itself is a separate allocation.
    deflateEnd(stream);
    delete stream;
}

// Readies the stream for a new entry, creating it on first use and afterwards resetting it, which
// keeps its buffers.
bool Deflater::Restart()
{
    if (stream_)
        return deflateReset(stream_.get()) == Z_OK;

    // Held by an ordinary pointer until zlib has set it up, so that EndStream only ever ends an
    // initialized stream.
    auto stream = std::make_unique<z_stream>();
    const int status = deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindow,
                                    kDeflateMemoryLevel, Z_DEFAULT_STRATEGY);
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status == Z_OK)
        stream_.reset(stream.release());
    return status == Z_OK;
}

void Deflater::Add(ByteSpan piece)
{
    if (piece.empty())
        return;
    // A size of 0 means that no piece has come yet. Empty pieces return above, so they cannot
    // start an entry, and after a failed start the size still grows, so the start is not tried
    // again in the same entry.
    if (entry_.size == 0 && !Restart())
        entry_.result = ZipResult::zlibUnavailable;
    // The sum is formed in 64 bits, so it cannot wrap before it is narrowed.
    entry_.size = Narrow<uint32_t>(uint64_t{entry_.size} + piece.size());
    entry_.crc = platform::Crc32(piece, entry_.crc);
    Deflate(piece, false);
}

Deflater::Entry Deflater::Finish()
{
    // Without any piece the stream may not even exist, so an empty entry must not reach Deflate.
    if (entry_.size != 0)
        Deflate({}, true);
    // Resets the entry, failure included, so that the next Add begins a new one.
    return std::exchange(entry_, {});
}

void Deflater::Deflate(ByteSpan piece, bool last)
{
    // The first failure sticks until Finish hands it out; it also keeps a null stream from being
    // used.
    if (entry_.result != ZipResult::ok)
        return;
    stream_->next_in = piece.data();
    stream_->avail_in = static_cast<uInt>(piece.size());
    int status = Z_OK;
    // Pieces run until their input is used up; zlib may hold back output for a later call. The
    // last call has no input and repeats until zlib reports the stream's end.
    while (status == Z_OK && (last || stream_->avail_in != 0)) {
        uint8_t buffer[kPieceSize];
        stream_->next_out = buffer;
        stream_->avail_out = kPieceSize;
        status = deflate(stream_.get(), last ? Z_FINISH : Z_NO_FLUSH);
        AppendBytes(entry_.packed, {buffer, stream_->next_out});
    }
    if (status != (last ? Z_STREAM_END : Z_OK))
        entry_.result = ZipResult::streamFailed;
}

std::optional<Part> Part::ReadFromDirectory(const ZipCentralRecord& record, ByteSpan archive)
{
    const auto local = RecordAt<ZipLocalHeader>(archive, record.localHeaderOffset);
    if (!local || local->signature != kZipLocalSignature)
        return std::nullopt;
    const ByteSpan rest = archive.subspan(record.localHeaderOffset + sizeof(ZipLocalHeader));
    if (local->entry.nameLength > rest.size())
        return std::nullopt;

    Part part;
    part.record_ = record;
    // With a data descriptor the local header need not know the checksum, so the directory's
    // stands. Otherwise the local one replaces it.
    if (!(local->entry.flags & kZipHasDataDescriptor))
        part.record_.entry.crc = local->entry.crc;
    // The name comes from the local header, not from the directory.
    part.name_ = rest.first(local->entry.nameLength);
    // Clamped, so that an extra field running past the end leaves no data instead of an invalid
    // span. The packed size is compared with these bytes in CheckBeforeUnpacking.
    part.data_ = rest.subspan(std::min(rest.size(), part.name_.size() + local->entry.extraLength));
    return part;
}

ZipResult Part::GetData(Bytes& bytes) const
{
    bytes.clear();
    try {
        // An implausible size reserves nothing. Otherwise this is room for the whole entry, as
        // unpacking never delivers more than Size() bytes.
        bytes.reserve(PlausibleSize());
    } catch (const std::bad_alloc&) {
        return ZipResult::outOfMemory;
    }
    const ZipResult result = GetData([&bytes](ByteSpan piece) { AppendBytes(bytes, piece); });
    if (result != ZipResult::ok)
        bytes.clear();
    return result;
}

// The checksum is known only after the last piece, so the sink has had all the data by the time
// wrongCrc is returned.
ZipResult Part::GetData(const ByteSink& sink) const
{
    uint32_t crc = 0;
    const auto deliver = [&](ByteSpan piece) {
        crc = platform::Crc32(piece, crc);
        sink(piece);
    };
    ZipResult result = CheckBeforeUnpacking();
    if (result == ZipResult::ok && record_.entry.method == kZipDeflated)
        result = Inflate(deliver);
    else if (result == ZipResult::ok)
        deliver(data_.first(Size()));
    return result == ZipResult::ok && crc != record_.entry.crc ? ZipResult::wrongCrc : result;
}

// Memory is only asked for when the bytes that are present could fill it.
ZipResult Part::CheckBeforeUnpacking() const
{
    // Both sizes are tested against the data before anything relies on them: ten packed bytes, for
    // instance, may announce at most 1032 * 10 + 64 = 10384. A stored entry is judged by its
    // unpacked size, the one GetData uses.
    const ZipEntryFields entry = record_.entry;
    // Some archivers name their operating system in the high byte, as "version made by" does.
    const auto version = static_cast<uint8_t>(entry.versionNeeded);
    bool plausible = false;
    if (entry.method == kZipDeflated && version == kZipVersion20)
        plausible = entry.packedSize <= data_.size() && entry.size <= MaxInflatedSize(entry.packedSize);
    else if (entry.method == kZipStored && (version == kZipVersion10 || version == kZipVersion20))
        plausible = entry.size <= data_.size();
    else
        return ZipResult::unsupported;
    return plausible ? ZipResult::ok : ZipResult::streamFailed;
}

ZipResult Part::Inflate(const ByteSink& sink) const
{
    z_stream stream{};
    int status = inflateInit2(&stream, kRawDeflateWindow);
    if (status != Z_OK)
        return status == Z_MEM_ERROR ? ZipResult::outOfMemory : ZipResult::zlibUnavailable;
    // Ends the stream on every way out, also when the sink throws.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&stream, inflateEnd);

    stream.next_in = data_.data();
    // Not more than `data_` holds, because GetData has run CheckBeforeUnpacking first.
    stream.avail_in = record_.entry.packedSize;
    while (status == Z_OK) {
        uint8_t buffer[kPieceSize];
        stream.next_out = buffer;
        stream.avail_out = kPieceSize;
        status = inflate(&stream, Z_NO_FLUSH);
        // Tested before the piece is handed on, so the sink never gets more than the announced
        // size.
        if (stream.total_out > Size())
            return ZipResult::streamFailed;
        sink({buffer, stream.next_out});
    }
    if (status == Z_MEM_ERROR)
        return ZipResult::outOfMemory;
    // Input that ends too early makes inflate report an error instead of Z_STREAM_END, and a
    // stream that ends short of the announced size fails as well.
    return status == Z_STREAM_END && stream.total_out == Size() ? ZipResult::ok : ZipResult::streamFailed;
}

bool Part::SetName(std::u16string_view name)
{
    const std::string utf8 = ToEntryName(name);
    // The limit applies to the UTF-8 bytes, not to the UTF-16 units: 30000 characters of three
    // bytes each are too many for the 16-bit length.
    if (utf8.empty() || !std::in_range<uint16_t>(utf8.size()))
        return false;
    ownName_.assign(utf8.begin(), utf8.end());
    // `name_` views `ownName_`, so it has to be set again after each assignment.
    name_ = ownName_;
    record_.entry.nameLength = static_cast<uint16_t>(name_.size());
    return true;
}

ZipResult Part::SetData(ByteSpan bytes, Deflater& deflater)
{
    // Pieces already waiting in the deflater would become the start of this part's data.
    deflater.Add(bytes);
    return TakeData(deflater);
}

ZipResult Part::TakeData(Deflater& deflater)
{
    // Finish empties the deflater even on failure, while the part then keeps its former data.
    Deflater::Entry entry = deflater.Finish();
    if (entry.result != ZipResult::ok)
        return entry.result;

    // An entry without bytes never went through the stream and has no packed form, so it is marked
    // as stored.
    const bool deflated = entry.size != 0;
    ownData_ = std::move(entry.packed);
    data_ = ownData_;
    record_.entry.method = deflated ? kZipDeflated : kZipStored;
    record_.entry.crc = entry.crc;
    record_.entry.packedSize = Narrow<uint32_t>(data_.size());
    record_.entry.size = entry.size;
    record_.externalAttributes = deflated ? kZipArchiveAttribute : 0;
    return ZipResult::ok;
}

ZipResult Part::SetStoredData(ByteSpan bytes)
{
    ownData_.assign(bytes.begin(), bytes.end());
    // The view is taken after the copy, which may have moved the buffer.
    data_ = ownData_;
    record_.entry.method = kZipStored;
    record_.entry.crc = platform::Crc32(bytes);
    record_.entry.packedSize = Narrow<uint32_t>(bytes.size());
    record_.entry.size = record_.entry.packedSize;
    record_.externalAttributes = bytes.empty() ? 0 : kZipArchiveAttribute;
    return ZipResult::ok;
}

void UnpackPart(const Part& part, const ByteSink& sink)
{
    const ZipResult result = part.GetData(sink);
    Require(result == ZipResult::ok, result == ZipResult::outOfMemory ? ZQ_ERROR_OUT_OF_MEMORY : ZQ_ERROR_READ);
}

// Anything may follow the end record, so it is looked for all the way back to the archive's start.
bool ZipPackage::Open(ByteSpan source)
{
    if (source.size() <= sizeof(ZipEndRecord))
        return false;
    // Set before the search, because IsValidEndRecord reads the directory through it.
    source_ = source;

    // Several times what a real directory can hold, so that false end records cannot make the search quadratic.
    size_t recordsLeft = source.size() / 8;
    // Starts at the last place where a whole record fits. Position 0 is left out, since the
    // directory has to lie before the end record.
    for (size_t position = source.size() - sizeof(ZipEndRecord); position > 0; --position) {
        // A cheap test of the signature's first byte, before the whole record is read.
        if (source[position] != (kZipEndSignature & 0xff))
            continue;
        const auto end = ByteCursor(source.subspan(position)).Read<ZipEndRecord>();
        if (IsValidEndRecord(end, position, recordsLeft)) {
            ReadDirectory(end);
            return true;
        }
    }
    return false;
}

// Walks the directory to tell a real end record from bytes that merely look like one.
// `recordsLeft` is shared by all candidates: an archive of 8000 bytes allows 1000 directory
// records for the entire search.
bool ZipPackage::IsValidEndRecord(const ZipEndRecord& end, size_t position, size_t& recordsLeft) const
{
    if (end.signature != kZipEndSignature || end.disk != 0 || end.directoryDisk != 0 || end.entries == 0)
        return false;
    const uint64_t directoryEnd = uint64_t{end.directoryOffset} + end.directorySize;
    // The directory must end at or before the end record.
    if (end.directorySize >= position || end.directoryOffset >= position || directoryEnd > position)
        return false;

    uint64_t offset = end.directoryOffset;
    for (uint32_t entry = 0; entry < end.entries; ++entry) {
        // A digital signature closes the directory, so the entries before it are enough, whatever
        // number was announced.
        if (RecordAt<uint32_t>(source_, offset) == kZipDigitalSignature)
            return true;
        const auto record = RecordAt<ZipCentralRecord>(source_, offset);
        if (!record || record->signature != kZipCentralSignature || recordsLeft == 0)
            return false;
        --recordsLeft;

        // The local header must lie before the end record and outside the directory. One that
        // cannot be read compares unequal to the signature and is refused too.
        const uint32_t local = record->localHeaderOffset;
        const bool localInDirectory = local >= end.directoryOffset && local <= directoryEnd;
        offset += LengthOf(*record);
        if (local >= position || localInDirectory || offset > directoryEnd ||
            RecordAt<uint32_t>(source_, local) != kZipLocalSignature)
            return false;
    }
    return true;
}

// Of two entries with one name the first stays.
void ZipPackage::ReadDirectory(const ZipEndRecord& end)
{
    uint64_t offset = end.directoryOffset;
    for (uint32_t entry = 0; entry < end.entries; ++entry) {
        const auto record = RecordAt<ZipCentralRecord>(source_, offset);
        // Also stops at a digital signature, keeping the parts read so far.
        if (!record || record->signature != kZipCentralSignature)
            return;
        // An entry whose local header cannot be used is left out, and the walk goes on with the
        // next.
        if (auto part = Part::ReadFromDirectory(*record, source_))
            AddPart(std::move(*part));
        offset += LengthOf(*record);
    }
}

const Part* ZipPackage::GetPart(std::u16string_view name) const
{
    if (name.starts_with(u'/'))
        name.remove_prefix(1);
    const std::string entryName = ToEntryName(name);
    if (const auto found = parts_.find(entryName); found != parts_.end())
        return &found->second;
    // Only an empty name folds to an empty one.
    if (name.empty())
        return nullptr;
    if (!foldedNames_)
        FoldNames();
    const auto folded = foldedNames_->find(FoldAsciiCase(name));
    return folded == foldedNames_->end() ? nullptr : folded->second;
}

void ZipPackage::FoldNames() const
{
    foldedNames_.emplace();
    // Goes by the order of adding, not by the map's byte order, because the first name to fold to
    // a given text keeps it.
    for (const Part* part : added_)
        AddFoldedName(*part);
}

// Of two parts whose names differ only in case the first one added is found.
void ZipPackage::AddFoldedName(const Part& part) const
{
    foldedNames_->try_emplace(FoldAsciiCase(platform::MultiByteToWide(part.GetName(), platform::kUtf8CodePage)), &part);
}

bool ZipPackage::AddPart(Part part)
{
    // The key views the part's own name bytes, which must stay where they are when the part is
    // moved into the map. The name therefore has to be set before this call.
    const auto [entry, isNew] = parts_.try_emplace(part.GetName(), std::move(part));
    if (isNew) {
        // std::map does not move its elements, so this pointer holds while others are added.
        added_.push_back(&entry->second);
        // Once the folded index exists it must be kept up, or a later part could be found by its
        // exact name only.
        if (foldedNames_)
            AddFoldedName(entry->second);
    }
    return isNew;
}

uint32_t ZipPackage::GetArchiveSize() const
{
    if (parts_.empty() || !std::in_range<uint16_t>(parts_.size()))
        return 0;
    uint64_t size = sizeof(ZipEndRecord);
    // Each name counts twice, once after the local header and once in the directory. The sum has
    // 64 bits, so too large an archive is noticed rather than wrapped.
    for (const auto& [name, part] : parts_)
        size += sizeof(ZipLocalHeader) + sizeof(ZipCentralRecord) + 2 * name.size() + part.data_.size();
    return std::in_range<uint32_t>(size) ? static_cast<uint32_t>(size) : 0;
}

// The directory is written straight after the entries: held apart, it would be a second copy of every name.
void ZipPackage::WriteArchive(std::span<uint8_t> archive) const
{
    uint32_t written = 0;
    const auto write = [&](ByteSpan bytes) {
        // Compares with the room that is left, so no addition can overflow.
        Require(bytes.size() <= archive.size() - written);
        std::copy_n(bytes.data(), bytes.size(), archive.data() + written);
        written += static_cast<uint32_t>(bytes.size());
    };

    std::vector<uint32_t> offsets;
    offsets.reserve(parts_.size());
    for (const auto& [name, part] : parts_) {
        offsets.push_back(written);
        write(BytesOf(ZipLocalHeader{.entry = part.record_.entry}));
        write(part.name_);
        write(part.data_);
    }

    const uint32_t directoryOffset = written;
    // Both loops go through the same unchanged map, so the offsets match the parts in order.
    auto offset = offsets.begin();
    for (const auto& [name, part] : parts_) {
        // A copy, since the offset belongs to this archive alone and the part stays as it is.
        ZipCentralRecord record = part.record_;
        record.localHeaderOffset = *offset++;
        write(BytesOf(record));
        write(part.name_);
    }
    // Fits only because GetArchiveSize gives 0 for more than 65535 parts, so its result has to be
    // checked before writing.
    const auto entries = static_cast<uint16_t>(parts_.size());
    // The record is built before `write` advances `written`, so the directory size leaves out the
    // end record.
    write(BytesOf(ZipEndRecord{.entriesOnDisk = entries,
                               .entries = entries,
                               .directorySize = written - directoryOffset,
                               .directoryOffset = directoryOffset}));
}

uint32_t ZipPackage::SaveToHGlobal(CGlobalMemory& block) const
{
    const uint32_t size = GetArchiveSize();
    // With nothing to write the block is not touched.
    if (size != 0) {
        block.Allocate(size, ZQ_GMEM_MOVEABLE);
        WriteArchive(block.Lock());
        block.Unlock();
    }
    return size;
}

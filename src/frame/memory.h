#pragma once

#include "frame/bytes.h"
#include "zq_host.h"

#include <memory>
#include <utility>

// Holds one block of global memory, and frees it unless it is the host's. Failures throw std::bad_alloc.
class CGlobalMemory {
public:
    CGlobalMemory() = default;
    // Around a block of the host, which is locked and unlocked but never freed.
    explicit CGlobalMemory(ZQ_HGLOBAL hostBlock) : handle_(hostBlock), owned_(false) {}
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;
    ~CGlobalMemory() { Free(); }

    ZQ_HGLOBAL Handle() const { return handle_; }
    size_t Size() const;

    // A size of 0 leaves the holder empty.
    void Allocate(size_t size, uint32_t flags = ZQ_GMEM_MOVEABLE | ZQ_GMEM_ZEROINIT);
    // All the block's bytes; none without a block. Locking twice locks once.
    std::span<uint8_t> Lock();
    void Unlock();
    void Free();
    // Unlocks the block and gives it away; the holder is empty afterwards.
    ZQ_HGLOBAL HandOver();

private:
    ZQ_HGLOBAL handle_ = nullptr;
    std::span<uint8_t> locked_;
    bool owned_ = true;
    size_t charged_ = 0;  // to the conversion's memory, while the block is its own
};

// Counts bytes held elsewhere against the conversion's memory while it lives; a copy counts them again. Failures throw
// std::bad_alloc.
class CMemoryCharge {
public:
    CMemoryCharge() = default;
    explicit CMemoryCharge(size_t size);
    CMemoryCharge(const CMemoryCharge& other) : CMemoryCharge(other.size_) {}
    CMemoryCharge(CMemoryCharge&& other) noexcept : size_(std::exchange(other.size_, 0)) {}
    CMemoryCharge& operator=(CMemoryCharge other) noexcept
    {
        std::swap(size_, other.size_);
        return *this;
    }
    ~CMemoryCharge();

private:
    size_t size_ = 0;
};

// Bytes that are handed on without being copied: copies of a buffer share its storage until one of them is resized.
class CSharedByteBuffer {
public:
    CSharedByteBuffer() = default;
    explicit CSharedByteBuffer(Bytes bytes);

    ByteSpan View() const { return storage_ ? ByteSpan(storage_->bytes) : ByteSpan(); }
    size_t Size() const { return View().size(); }
    bool Empty() const { return Size() == 0; }

    // Keeps the leading bytes, zeroes the added ones and gives all of them for writing. A size beyond 32 bits throws
    // std::bad_alloc.
    std::span<uint8_t> Resize(uint64_t size);
    void Release() { storage_.reset(); }
    // Releases the bytes, and gives their pages back to the system at once where nobody else holds them: freed in the
    // middle of the heap, they would stay with the process.
    void Discard();

private:
    // Counted against the conversion's memory while it lives, as pictures are held for as long as the conversion.
    struct Storage {
        explicit Storage(Bytes from);
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage();
        void Resize(size_t size);

        Bytes bytes;
        size_t charged = 0;
    };

    std::shared_ptr<Storage> storage_;
};

// More than one sector that begins with the compound-file signature.
bool IsOleCompoundFile(ByteSpan bytes);

// Ends the conversion with `code` unless all the bytes were written.
void WriteFileChecked(ZQ_HFILE file, ByteSpan bytes, ZQ_RESULT code);

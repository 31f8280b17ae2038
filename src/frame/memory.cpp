/*
 * Each holder here charges the memory it owns to the conversion and refunds the charge when it
 * lets go. CGlobalMemory::Free works through HandOver, and that through Unlock, so lock,
 * registration, charge and handle are undone in one order. Copies of a CSharedByteBuffer share one
 * Storage until a resize gives the resized one its own.
 */
#include "frame/memory.h"

#include "platform/call_memory.h"
#include "platform/file.h"
#include "platform/large_memory.h"

#include <algorithm>
#include <new>
#include <utility>

size_t CGlobalMemory::Size() const
{
    return ZQ_GlobalSize(handle_);
}

void CGlobalMemory::Allocate(size_t size, uint32_t flags)
{
    Free();
    if (size == 0)
        return;
    // The charge comes first, so a refusal leaves no block behind. `charged_` is set only once the
    // block exists, so the failure path refunds `size` itself.
    platform::ChargeCallMemory(size);
    handle_ = ZQ_GlobalAlloc(flags, size);
    if (!handle_) {
        platform::RefundCallMemory(size);
        throw std::bad_alloc();
    }
    charged_ = size;
    platform::KeepOwnBlock(handle_);
}

std::span<uint8_t> CGlobalMemory::Lock()
{
    if (handle_ && !locked_.data()) {
        auto* bytes = static_cast<uint8_t*>(ZQ_GlobalLock(handle_));
        if (!bytes)
            throw std::bad_alloc();
        locked_ = {bytes, Size()};
        if (!owned_)
            platform::KeepHostLock(handle_);
    }
    return locked_;
}

void CGlobalMemory::Unlock()
{
    if (locked_.data()) {
        ZQ_GlobalUnlock(handle_);
        if (!owned_)
            platform::ForgetHostLock(handle_);
    }
    locked_ = {};
}

void CGlobalMemory::Free()
{
    // Read now, because HandOver sets `owned_` back to true, and a host block would then be freed.
    const bool owned = owned_;
    ZQ_HGLOBAL block = HandOver();
    if (block && owned)
        ZQ_GlobalFree(block);
}

ZQ_HGLOBAL CGlobalMemory::HandOver()
{
    Unlock();
    if (owned_ && handle_)
        platform::ForgetOwnBlock(handle_);
    owned_ = true;
    platform::RefundCallMemory(std::exchange(charged_, 0));
    return std::exchange(handle_, nullptr);
}

CMemoryCharge::CMemoryCharge(size_t size) : size_(size)
{
    platform::ChargeCallMemory(size);
}

CMemoryCharge::~CMemoryCharge()
{
    platform::RefundCallMemory(size_);
}

CSharedByteBuffer::Storage::Storage(Bytes from) : charged(from.size())
{
    // If this throws, the destructor does not run, so nothing is refunded.
    platform::ChargeCallMemory(charged);
    bytes = std::move(from);
}

CSharedByteBuffer::Storage::~Storage()
{
    platform::RefundCallMemory(charged);
}

void CSharedByteBuffer::Storage::Resize(size_t size)
{
    // The charge never shrinks: going from 100 bytes to 40 and then to 80 adds nothing to it.
    if (size > charged) {
        platform::ChargeCallMemory(size - charged);
        charged = size;
    }
    bytes.resize(size);
}

CSharedByteBuffer::CSharedByteBuffer(Bytes bytes) : storage_(std::make_shared<Storage>(std::move(bytes))) {}

void CSharedByteBuffer::Discard()
{
    // An empty buffer has a use count of 0, so `storage_` is not dereferenced.
    if (storage_.use_count() == 1)
        platform::ReleasePages(storage_->bytes.data(), storage_->bytes.size());
    Release();
}

std::span<uint8_t> CSharedByteBuffer::Resize(uint64_t size)
{
    if (size > UINT32_MAX)
        throw std::bad_alloc();
    if (size == 0) {
        Release();
        return {};
    }

    // An empty buffer, with a count of 0, takes the second branch, where there is nothing to copy.
    if (storage_.use_count() == 1) {
        storage_->Resize(size);
    } else {
        auto own = std::make_shared<Storage>(Bytes(size));
        std::ranges::copy(View().first(std::min(size, Size())), own->bytes.begin());
        storage_ = std::move(own);
    }
    return storage_->bytes;
}

bool IsOleCompoundFile(ByteSpan bytes)
{
    constexpr size_t kSectorSize = 512;
    return bytes.size() > kSectorSize && TextOfBytes(bytes).starts_with("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1");
}

void WriteFileChecked(ZQ_HFILE file, ByteSpan bytes, ZQ_RESULT code)
{
    Require(platform::WriteFile(file, bytes), code);
}

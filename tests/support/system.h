#pragma once

#include "zq_host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Files and memory as the system hands them to a host, for the tests that pass them to the filter, and what the tests
// need to know of the system.

// Whether the Windows build runs under Wine, whose system libraries fall short of Windows' in a few ways that the
// tests that skip for it name.
bool RunsUnderWine();

// An empty file for reading and writing, gone once it is closed.
class TemporaryFile {
public:
    TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { Close(); }

    ZQ_HFILE Handle() const { return handle_; }
    void Seek(uint64_t position);
    // Moves to the end.
    uint64_t Size();
    // All of it; the position is left at the end.
    std::vector<uint8_t> Bytes();
    // The handle then names no open file.
    void Close();

private:
    ZQ_HFILE handle_;
    bool open_ = true;
};

// A handle that no file has.
ZQ_HFILE UnopenedFile();

// `size` bytes that can be read and written, rounded up to whole pages, and after them as many that cannot.
class GuardedPages {
public:
    explicit GuardedPages(size_t size);
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;
    ~GuardedPages();

    char* Usable() const { return start_; }
    char* Unusable() const { return start_ + size_; }

private:
    char* start_;
    size_t size_;
};

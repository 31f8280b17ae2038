/*
 * Gives the tests real file handles and guarded memory, with one implementation on Windows calls
 * and one on POSIX calls and memfd_create. A system call that fails while a file or pages are set
 * up or used throws std::runtime_error. Seek, Size and Bytes work on one shared file position, so
 * their order matters to whoever goes on using the handle.
 */
#include "support/system.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

void Check(bool succeeded, const char* what)
{
    if (!succeeded)
        throw std::runtime_error(what);
}

size_t PageSize()
{
#ifdef _WIN32
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize;
#else
    return static_cast<size_t>(getpagesize());
#endif
}

size_t WholePages(size_t size)
{
    const size_t page = PageSize();
    // With pages of 4096 bytes, 1 becomes 4096, 4096 stays, 4097 becomes 8192, and 0 stays 0.
    return (size + page - 1) / page * page;
}

}  // namespace

#ifdef _WIN32

bool RunsUnderWine()
{
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    return system && GetProcAddress(system, "wine_get_version");
}

TemporaryFile::TemporaryFile()
{
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t path[MAX_PATH + 1] = {};
    Check(GetTempPathW(MAX_PATH + 1, folder) != 0 && GetTempFileNameW(folder, L"zq", 0, path) != 0, "no file name");
    // GetTempFileNameW, given 0, has already created the file, so CREATE_ALWAYS opens over it.
    // Closing the handle deletes it.
    handle_ = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    Check(handle_ != INVALID_HANDLE_VALUE, "no temporary file");
}

void TemporaryFile::Seek(uint64_t position)
{
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(position);
    Check(SetFilePointerEx(handle_, distance, nullptr, FILE_BEGIN), "no seek");
}

uint64_t TemporaryFile::Size()
{
    LARGE_INTEGER end{};
    Check(SetFilePointerEx(handle_, LARGE_INTEGER{}, &end, FILE_END), "no seek");
    return static_cast<uint64_t>(end.QuadPart);
}

std::vector<uint8_t> TemporaryFile::Bytes()
{
    std::vector<uint8_t> bytes(Size());
    // Size left the position at the end, where a read would give no bytes.
    Seek(0);
    DWORD read = 0;
    Check(ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size(),
          "no read");
    return bytes;
}

void TemporaryFile::Close()
{
    // The destructor calls this again after an explicit Close, and a second CloseHandle could hit
    // a handle that the system has since given out anew.
    if (open_)
        CloseHandle(handle_);
    open_ = false;
}

ZQ_HFILE UnopenedFile()
{
    return reinterpret_cast<ZQ_HFILE>(uintptr_t{0x9990});
}

GuardedPages::GuardedPages(size_t size) : size_(WholePages(size))
{
    // Reserves both halves and commits the first, so touching the second faults. Data placed to
    // end at Unusable() thus exposes a read of one byte too many.
    start_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * size_, MEM_RESERVE, PAGE_NOACCESS));
    Check(start_ && VirtualAlloc(start_, size_, MEM_COMMIT, PAGE_READWRITE), "no pages");
}

GuardedPages::~GuardedPages()
{
    VirtualFree(start_, 0, MEM_RELEASE);
}

#else

bool RunsUnderWine()
{
    return false;
}

// The file lives in memory without a path and goes with its last descriptor.
TemporaryFile::TemporaryFile() : handle_(memfd_create("temporary", 0))
{
    Check(handle_ != ZQ_INVALID_FILE, "no temporary file");
}

void TemporaryFile::Seek(uint64_t position)
{
    Check(lseek(handle_, static_cast<off_t>(position), SEEK_SET) >= 0, "no seek");
}

uint64_t TemporaryFile::Size()
{
    const off_t end = lseek(handle_, 0, SEEK_END);
    Check(end >= 0, "no seek");
    return static_cast<uint64_t>(end);
}

std::vector<uint8_t> TemporaryFile::Bytes()
{
    std::vector<uint8_t> bytes(Size());
    // pread does not move the position, which stays at the end, where Size put it.
    Check(pread(handle_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), "no read");
    return bytes;
}

void TemporaryFile::Close()
{
    if (open_)
        close(handle_);
    open_ = false;
}

ZQ_HFILE UnopenedFile()
{
    return 9999;
}

GuardedPages::GuardedPages(size_t size) : size_(WholePages(size))
{
    start_ = static_cast<char*>(mmap(nullptr, 2 * size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // mmap reports failure as MAP_FAILED, not as null.
    Check(start_ != MAP_FAILED && mprotect(start_, size_, PROT_READ | PROT_WRITE) == 0, "no pages");
}

GuardedPages::~GuardedPages()
{
    munmap(start_, 2 * size_);
}

#endif

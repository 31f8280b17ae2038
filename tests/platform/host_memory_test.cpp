#include "platform/host_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Two writable pages, a read-only one and a forbidden one.
class HostMemory : public testing::Test {
protected:
    HostMemory()
    {
        std::memset(writable, 'x', 3 * page);
        mprotect(readOnly, page, PROT_READ);
        mprotect(forbidden, page, PROT_NONE);
    }

    ~HostMemory() override { munmap(writable, 4 * page); }

    void CheckRanges() const
    {
        EXPECT_FALSE(IsBadReadRange(nullptr, 0));
        EXPECT_TRUE(IsBadReadRange(nullptr, 1));
        EXPECT_FALSE(IsBadReadRange(writable + 1, 3 * page - 1));
        EXPECT_TRUE(IsBadReadRange(writable + 1, 3 * page));
        EXPECT_TRUE(IsBadReadRange(writable, SIZE_MAX));
        EXPECT_FALSE(IsBadWriteRange(writable + 1, 2 * page - 1));
        EXPECT_TRUE(IsBadWriteRange(writable + 1, 2 * page));

        std::string copy(3 * page, '\0');
        EXPECT_FALSE(CopyFromHost(copy.data(), writable + 1, copy.size()));
        EXPECT_TRUE(CopyFromHost(copy.data(), writable, copy.size()));
        EXPECT_EQ(copy, std::string(3 * page, 'x'));
    }

    const size_t page = sysconf(_SC_PAGESIZE);
    char* writable =
        static_cast<char*>(mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    char* readOnly = writable + 2 * page;
    char* forbidden = writable + 3 * page;
};

TEST_F(HostMemory, RangesAreCheckedToTheirLastByte)
{
    CheckRanges();
}

TEST_F(HostMemory, RangesAreCheckedInASandboxToo)
{
    std::thread([this] {
        sock_filter rules[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_process_vm_readv, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{std::size(rules), rules};
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            GTEST_SKIP() << "system calls cannot be filtered here";
        CheckRanges();
    }).join();
}

TEST_F(HostMemory, ARegionEndsWhereTheRightsChange)
{
    EXPECT_EQ(ReadableBytesAt(readOnly - 16), 16u);
    EXPECT_EQ(ReadableBytesAt(readOnly), page);
    EXPECT_EQ(ReadableBytesAt(forbidden), 0u);
    EXPECT_EQ(ReadableBytesAt(nullptr), 0u);
}

TEST_F(HostMemory, AStringMustEndInReadableMemory)
{
    const auto stringAt = [](const char* address) {
        return ReadHostString(reinterpret_cast<const char16_t*>(address));
    };
    EXPECT_EQ(stringAt(writable), std::nullopt);

    std::memset(readOnly - 3, 0, 3);
    mprotect(readOnly, page, PROT_NONE);
    EXPECT_EQ(stringAt(writable + 1), std::u16string(page - 2, u'\x7878'));
    EXPECT_EQ(stringAt(readOnly - 2), u"");
    EXPECT_EQ(stringAt(readOnly - 1), std::nullopt);
}

}  // namespace
}  // namespace platform

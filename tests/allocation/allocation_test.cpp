/*
 * Checks that an import and an export end properly whichever of their allocations fails. Each test
 * first makes an undisturbed result as its reference, then hands FailEachAllocation a call and a
 * check of the output. That function repeats the call, letting one more allocation succeed each
 * time, until a round ends without a failure.
 */
#include "allocation/failing_heap.h"
#include "fuzz/inputs.h"
#include "support/convert.h"
#include "support/embedded_files.h"

namespace {

// Gives the result, and the handle through its argument.
using Call = std::function<uint16_t(ZQ_HGLOBAL& output)>;
// Whether the output is as good as that of an undisturbed call.
using IsWhole = std::function<bool(ByteSpan output)>;

void FailEachAllocation(const Call& call, ZQ_HGLOBAL input, const IsWhole& isWhole)
{
    // A call that makes three allocations fails in rounds 0, 1 and 2; round 3 has nothing left to
    // fail and ends the loop, after the same checks.
    bool hasFailed = true;
    for (size_t successes = 0; hasFailed; ++successes) {
        const ptrdiff_t liveBefore = LiveAllocations();
        ZQ_HGLOBAL output = nullptr;
        FailAllocationAfter(successes);
        const uint16_t result = call(output);
        // Disarmed before the checks below, which may allocate themselves.
        hasFailed = StopFailingAllocations();

        // Success is accepted even after a failed allocation if the output is whole; an error must
        // be the out-of-memory one, with a failure really injected and no handle given.
        const bool isSound = result == ZQ_OK ? isWhole(CGlobalMemory(output).Lock())
                                             : result == ZQ_ERROR_OUT_OF_MEMORY && hasFailed && !output;
        // Freed before counting, or the output itself would look like a leak.
        ZQ_GlobalFree(output);
        const ptrdiff_t leaked = LiveAllocations() - liveBefore;
        EXPECT_TRUE(isSound) << "allocation " << successes << " gave " << result;
        EXPECT_LE(leaked, 0) << "allocation " << successes;
        ASSERT_EQ(ZQ_GlobalFlags(input), 0u) << "allocation " << successes;
    }
}

}  // namespace

TEST(FailedAllocation, EndsAnImportCleanly)
{
    const Bytes package = RichPackage();
    HD_PARAM_RECORD params = Params(kKeepEverything);
    const Bytes block = TryImport(package, &params).output;
    CGlobalMemory source;
    CopyInto(source, package);

    const auto import = [&source](ZQ_HGLOBAL& output) {
        HD_PARAM_RECORD fresh = Params(kKeepEverything);
        uint64_t slot = ZQ_BLOCK_VERSION;
        const uint16_t result = ZQ_Import(source.Handle(), ZQ_INVALID_FILE, nullptr, &slot, &fresh, nullptr);
        // The slot takes the block version in and brings the handle out, so a failed import passes
        // only if the slot then reads as null.
        output = reinterpret_cast<ZQ_HGLOBAL>(slot);
        return result;
    };
    // When its preview cannot be decoded, for whatever reason, an embedded object goes on with its storage as it was.
    const Bytes storage = MakeCompoundFile();
    FailEachAllocation(import, source.Handle(), [&](ByteSpan output) {
        return std::ranges::equal(output, block) ||
               (!std::ranges::search(output, storage).empty() && Block(output).Text() == Block(block).Text());
    });
}

TEST(FailedAllocation, EndsAnExportCleanly)
{
    HD_PARAM_RECORD params = Params(kKeepEverything);
    const Bytes block = TryImport(RichPackage(), &params).output;
    const Entries entries = EntriesWithoutIds(TryExport(block).output);
    CGlobalMemory source;
    CopyInto(source, block);

    FailEachAllocation(
        [&source](ZQ_HGLOBAL& output) {
            return ZQ_Export(source.Handle(), ZQ_INVALID_FILE, &output, nullptr, nullptr);
        },
        source.Handle(), [&entries](ByteSpan output) { return EntriesWithoutIds(output) == entries; });
}

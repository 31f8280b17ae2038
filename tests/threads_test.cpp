/*
 * Converts one package to a record and back on eight threads at a time, for four rounds, and
 * expects the 32 results to equal a conversion made alone afterwards.
 */
#include "fuzz/inputs.h"
#include "support/convert.h"

#include <future>
#include <latch>

// The threads come first, so that they also meet over whatever is set up on first use.
TEST(Threads, GetTheResultsOfOne)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 4;
    const Bytes package = RichPackage();
    const auto convert = [&package] {
        HD_PARAM_RECORD params = Params(kKeepEverything);
        const Bytes block = TryImport(package, &params).output;
        return std::pair(block, EntriesWithoutIds(TryExport(block).output));
    };

    std::vector<std::future<std::pair<Bytes, Entries>>> results;
    for (int round = 0; round < kRounds; ++round) {
        // Holds the threads until all eight have arrived, so that they convert at the same time.
        // Deferred tasks would hang here, as the first would wait for the rest.
        std::latch start(kThreads);
        for (int thread = 0; thread < kThreads; ++thread)
            results.push_back(std::async(std::launch::async, [&] {
                start.arrive_and_wait();
                return convert();
            }));
        // The tasks refer to this round's latch, so they must end before it goes out of scope.
        for (const auto& result : results)
            result.wait();
    }

    const auto alone = convert();
    // Keeps results that are equal but empty from passing.
    ASSERT_TRUE(alone.second.contains("word/document.xml"));
    for (auto& result : results)
        EXPECT_TRUE(result.get() == alone);
}

/*
 * Runs each stored fuzz input through the target named by its folder, once for each entry of
 * kFuzzOptions, and fails if an exception escapes.
 */
#include "fuzz/inputs.h"
#include "fuzz/targets.h"

TEST(FuzzCases, DoNoHarm)
{
    for (const auto& file : std::filesystem::recursive_directory_iterator(ZQ_FUZZ_CASES)) {
        if (file.is_directory())
            continue;
        const std::string folder = file.path().parent_path().filename().string();
        const FuzzTarget* target = std::ranges::find(kFuzzTargets, folder, &FuzzTarget::name);
        // A folder that matches no target stops the test, so misplaced inputs do not go unnoticed.
        ASSERT_NE(target, std::end(kFuzzTargets)) << file;
        for (const uint32_t options : kFuzzOptions)
            EXPECT_NO_THROW(target->run(ReadWholeFile(file), options)) << file << " with options " << options;
    }
}

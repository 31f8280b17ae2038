// zq_fuzzer --target=NAME [libFuzzer's options] [FOLDER... | FILE...]

#include "fuzz/markup_mutator.h"
#include "fuzz/targets.h"

#include <fstream>
#include <iostream>

// libFuzzer supplies this default mutation but no header that declares it.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// The end of the table means that no target is chosen. LLVMFuzzerInitialize exits in that case, so
// the functions after it use the pointer unchecked.
const FuzzTarget* target = std::end(kFuzzTargets);
std::vector<std::string> words;

std::optional<std::string_view> ValueOf(std::string_view argument, std::string_view option)
{
    return argument.starts_with(option) ? std::optional(argument.substr(option.size())) : std::nullopt;
}

// Each line must be one quoted word without a name or comment: the first and last characters are
// cut off unseen, and escapes stay as written.
void ReadWords(const std::string& dictionary)
{
    std::ifstream lines(dictionary);
    for (std::string quoted; std::getline(lines, quoted);)
        words.push_back(quoted.substr(1, quoted.size() - 2));
}

size_t CopyTo(uint8_t* data, size_t maxSize, std::string_view text)
{
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}

// Keeps the size, and with it every offset and length that a binary input holds.
void OverwriteNumber(std::span<uint8_t> bytes, std::minstd_rand& random)
{
    constexpr uint32_t kNumbers[] = {0, 1, 2, 0x7f, 0xff, 0x7fff, 0x8000, 0xfffe, 0xffff, 0x7fffffff, 1u << 31, ~0u};
    // The range must not be empty, because its size is the divisor. The field is 1, 2 or 4 bytes
    // long, but shorter where the input ends: 4 becomes 3 when three bytes are left.
    const auto field = bytes.subspan(random() % bytes.size());
    const size_t size = std::min<size_t>(1 << random() % 3, field.size());
    uint32_t number = 0;
    std::memcpy(&number, field.data(), size);
    // Either a boundary value or the present number moved by -4 to 4. It may wrap, and only the
    // field's own bytes are written back.
    number = random() % 2 ? kNumbers[random() % std::size(kNumbers)] : number + random() % 9 - 4;
    std::memcpy(field.data(), &number, size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments)
{
    for (const char* argument : std::span(*arguments, *count)) {
        if (const auto name = ValueOf(argument, "--target="))
            target = std::ranges::find(kFuzzTargets, *name, &FuzzTarget::name);
        else if (const auto dictionary = ValueOf(argument, "-dict="))
            ReadWords(std::string(*dictionary));
    }
    // A missing option and an unknown name both leave the pointer at the end.
    if (target == std::end(kFuzzTargets)) {
        std::cerr << "--target= must name package, parts, block or storage\n";
        std::exit(EXIT_FAILURE);
    }
    return 0;
}

// The size chooses the options, so that an input needs no header and fails alike every time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->run({data, size}, kFuzzOptions[size % std::size(kFuzzOptions)]);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    // About one input in 32 skips the markup mutation and is changed as plain bytes, which also
    // produces broken markup.
    if (target->run == FuzzParts && random() % 32 != 0)
        return CopyTo(data, maxSize, MarkupMutator({data, data + size}, words, seed + 1).Mutate());
    // An empty input has to go this way, since OverwriteNumber needs at least one byte.
    if (size == 0 || random() % 3 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    OverwriteNumber({data, size}, random);
    return size;
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data, size_t size, const uint8_t* other, size_t otherSize,
                                            uint8_t* out, size_t maxSize, unsigned seed)
{
    if (target->run != FuzzParts)
        return 0;
    return CopyTo(out, maxSize, MarkupMutator({data, data + size}, words, seed).CrossWith({other, other + otherSize}));
}

// One libFuzzer program per target in FuzzTargets.h; BRIMFUL_FUZZ_TARGET names the function.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::BRIMFUL_FUZZ_TARGET(data, size);
    return 0;
}

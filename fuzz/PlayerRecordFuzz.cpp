// libFuzzer target: the saved player record's reader (see FuzzChecks.h).

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    breakroom::fuzz::CheckPlayerRecord({data, size});
    return 0;
}

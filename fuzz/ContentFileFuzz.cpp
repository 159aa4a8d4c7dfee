// libFuzzer target: content files through the content loader (see FuzzChecks.h).

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    breakroom::fuzz::CheckContentFile({data, size});
    return 0;
}

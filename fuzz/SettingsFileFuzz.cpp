// libFuzzer target: opening a damaged settings database (see FuzzChecks.h).

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    breakroom::fuzz::CheckSettingsFile({data, size});
    return 0;
}

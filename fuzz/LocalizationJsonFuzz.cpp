// libFuzzer target: the localization table's JSON import (see FuzzChecks.h).

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    breakroom::fuzz::CheckLocalizationJson({data, size});
    return 0;
}

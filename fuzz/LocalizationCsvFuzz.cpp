// libFuzzer target: the localization table's spreadsheet (CSV) import (see FuzzChecks.h).

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    breakroom::fuzz::CheckLocalizationCsv({data, size});
    return 0;
}

// libFuzzer target for the binary object reader: any input is read or refused, never a crash,
// and whatever is accepted writes back and reads again to the same tree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace breakroom::platform::serial;
    std::vector<std::uint8_t> bytes(data, data + size);
    auto root = ReadNrbf(bytes);
    if (!root) return 0;
    auto again = WriteNrbf(**root);
    if (!again) return 0;  // some accepted layouts have no writer form (a value it refuses)
    auto reread = ReadNrbf(*again);
    if (!reread || !(**reread == **root)) std::abort();
    return 0;
}

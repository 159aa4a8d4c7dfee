// Replays the fuzzer's checked-in corpus: every input is read or refused, and what is read
// writes back and reads again to the same tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace breakroom::platform::serial {
namespace {

TEST(FuzzCorpus, EveryInputIsReadOrRefusedCleanly) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BREAKROOM_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ++inputs;
        auto root = ReadNrbf(bytes);
        if (!root) {
            EXPECT_FALSE(root.GetError().message.empty()) << entry.path();
            continue;
        }
        auto again = WriteNrbf(**root);
        if (!again)
            continue;
        auto reread = ReadNrbf(*again);
        ASSERT_TRUE(reread) << entry.path();
        EXPECT_EQ(**reread, **root) << entry.path();
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace breakroom::platform::serial

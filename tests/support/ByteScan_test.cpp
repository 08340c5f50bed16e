// The sixteen-at-a-time byte scans against a plain loop, on every length around the block size
// (the overlapping last block included) and on random bytes.
#include "ByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

TEST(ByteScan, AgreesWithAPlainLoop) {
    std::mt19937 rng(3);
    for (std::size_t length = 0; length < 300; ++length) {
        for (int round = 0; round < 4; ++round) {
            std::string bytes(length, 'a');
            for (char& c : bytes) c = "ab\n\r\xE4\x80 "[rng() % 7];
            std::vector<std::size_t> feeds, high, wantFeeds, wantHigh;
            zem::ForEachByteAt(bytes, '\n', [&](std::size_t i) { feeds.push_back(i); });
            zem::ForEachHighByteAt(bytes, [&](std::size_t i) { high.push_back(i); });
            for (std::size_t i = 0; i < length; ++i) {
                if (bytes[i] == '\n') wantFeeds.push_back(i);
                if (static_cast<unsigned char>(bytes[i]) >= 128) wantHigh.push_back(i);
            }
            ASSERT_EQ(feeds, wantFeeds) << length;
            ASSERT_EQ(high, wantHigh) << length;
            ASSERT_EQ(zem::CountByte(bytes, '\r'), std::size_t(std::count(bytes.begin(), bytes.end(), '\r'))) << length;
        }
    }
    const std::string many(100000, '\r');  // more than 255 matches per lane
    EXPECT_EQ(zem::CountByte(many, '\r'), many.size());
}

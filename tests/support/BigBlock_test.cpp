#include "BigBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zem;

// A block grown past several huge pages keeps what it held; room taken and committed is kept.
TEST(BigBlock, GrowingKeepsTheBytes) {
    TByteBlock block;
    EXPECT_TRUE(block.View().empty());
    block.Append("");
    std::string expected;
    for (int i = 0; expected.size() < (std::size_t(7) << 20); ++i) {
        const std::string piece = std::to_string(i) + "\xE4,";
        block.Append(piece);
        expected += piece;
    }
    char* room = block.Room(3);
    room[0] = 'a', room[1] = 'b', room[2] = 'c';
    block.Commit(2);
    expected += "ab";
    EXPECT_EQ(block.View(), expected);
    block.Clear();
    EXPECT_EQ(block.size(), 0u);
}

TEST(BigBlock, VectorsSmallAndBigKeepTheirRecords) {
    std::vector<long, TBigAllocator<long>> records;
    for (long i = 0; i < 1'000'000; ++i) records.push_back(i * 3);  // crosses from heap to big blocks
    for (long i = 0; i < 1'000'000; i += 9973) ASSERT_EQ(records[static_cast<std::size_t>(i)], i * 3);
    std::vector<char> heap(3 << 20, 'x');
    AdviseHugePages(heap.data(), heap.size());  // only advice: the contents stay
    AdviseHugePages(heap.data(), 10);
    EXPECT_EQ(heap[heap.size() - 1], 'x');
}

/*
 * Checks a growable byte buffer with one position shared by reading and writing. Data is put in,
 * Flip rewinds to the start, and Get reads on from there, so a missing Flip would leave nothing to
 * read. Compact and SetPosition then decide where the next write lands.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/net/ByteBuffer.h"

namespace {

using MorvikGames::Net::ByteBuffer;
using Bytes = std::vector<std::uint8_t>;

// Reads the full content and puts the position back, so a caller can check both. It relies on Flip
// rewinding without cutting the length: with ten bytes and position 0, it still returns ten.
Bytes Contents(ByteBuffer& b) {
    const auto keep = b.Position();
    b.Flip();
    Bytes out(static_cast<size_t>(b.Length()));
    b.Get(out);
    b.SetPosition(keep);
    return out;
}

TEST(ByteBufferTest, PutShortIsBigEndian) {
    ByteBuffer b(2);
    b.PutShort(0x1234);
    b.PutShort(-1);
    EXPECT_EQ(Contents(b), (Bytes{0x12, 0x34, 0xFF, 0xFF}));
    EXPECT_EQ(b.Position(), 4);
}

TEST(ByteBufferTest, GetCopiesOnlyWhatRemainsAndLeavesTheTail) {
    ByteBuffer b(1);  // grows past its first capacity
    const Bytes data = {1, 2, 3};
    b.Put(data);
    b.Flip();
    Bytes into = {9, 9, 9, 9, 9};
    EXPECT_EQ(b.Get(into), 3);
    EXPECT_EQ(into, (Bytes{1, 2, 3, 9, 9}));
    EXPECT_FALSE(b.HasRemaining());
    EXPECT_EQ(b.Get(into), 0);
}

TEST(ByteBufferTest, CompactMovesTheUnreadTailToTheFront) {
    Bytes ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        int readFirst;
        Bytes left;
        int position;
    };
    // Reading 3 of 10 moves 7 bytes to the front and leaves the position at 7, ready to append.
    // With nothing read, the bytes and the position 0 stay as they are. With all read, the buffer
    // is empty.
    for (const Case& c : {Case{3, {3, 4, 5, 6, 7, 8, 9}, 7}, Case{0, ten, 0}, Case{10, {}, 0}}) {
        SCOPED_TRACE(c.readFirst);
        ByteBuffer b(10);
        b.Put(ten);
        b.Flip();
        Bytes sink(static_cast<size_t>(c.readFirst));
        b.Get(sink);
        b.Compact();
        EXPECT_EQ(b.Length(), static_cast<std::int64_t>(c.left.size()));
        EXPECT_EQ(Contents(b), c.left);
        EXPECT_EQ(b.Position(), c.position);
    }
}

TEST(ByteBufferTest, WritingOverwritesThenExtends) {
    ByteBuffer b(4);
    b.Put(Bytes{1, 2, 3});
    b.SetPosition(1);
    // Starting at 1 in a length of 3, the 7 and 8 replace 2 and 3, and the 9 extends the buffer to
    // four bytes.
    b.Put(Bytes{7, 8, 9});
    EXPECT_EQ(Contents(b), (Bytes{1, 7, 8, 9}));
    b.Clear();
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Remaining(), 0);
}

}  // namespace

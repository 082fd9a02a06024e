/*
 * Checks a byte stream that either borrows the caller's memory for reading or, when built on a
 * null pointer, owns a buffer that grows as data is stored. Reads and writes keep separate
 * positions, so a test can store first and then read from the start.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Physics/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MemoryStream, ReadsPastTheEndGiveZerosAndKeepThePosition)
{
    // A read that does not fit returns zero and consumes nothing. The second dword fails at
    // position 4, so the bytes 2, 3 and 4 are still there for the smaller reads, with 3 and 4
    // forming 0x0403, low byte first.
    const uint8_t bytes[7] = {1, 0, 0, 0, 2, 3, 4};
    MemoryStream stream(bytes, sizeof(bytes));
    EXPECT_FALSE(stream.OwnsData());
    EXPECT_EQ(stream.readDword(), 1u);
    EXPECT_EQ(stream.readDword(), 0u); // 4 bytes wanted, 3 left
    EXPECT_EQ(stream.GetReadPosition(), 4u);
    EXPECT_EQ(stream.readByte(), 2u);
    EXPECT_EQ(stream.readWord(), 0x0403u);
    EXPECT_EQ(stream.readDouble(), 0.0);
    EXPECT_EQ(stream.getReadableBytes(), 0u);
}

TEST(MemoryStream, OwnedStreamsGrowAndReadOnlyWhatWasWritten)
{
    // Filling the buffer exactly already makes it grow: with 8 bytes and 4 used, storing 4 more
    // gives 8 + 4096.
    struct Row
    {
        const char* name;
        uint32_t capacity;
        uint32_t first;  // bytes stored first
        uint32_t second; // then these
        uint32_t expectedCapacity;
    };
    const Row rows[] = {
        {"fits", 16, 4, 4, 16},
        {"exactly the remaining capacity grows", 8, 4, 4, 8 + 4096},
        {"small store grows by 4096", 0, 1, 0, 4096},
        {"large store grows by twice its size", 0, 5000, 0, 10000},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MemoryStream stream(nullptr, row.capacity);
        EXPECT_TRUE(stream.OwnsData());
        std::vector<uint8_t> data(row.first + row.second);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = (uint8_t)(i * 7);
        stream.storeBuffer(data.data(), row.first);
        stream.storeBuffer(data.data() + row.first, row.second);
        EXPECT_EQ(stream.GetCapacity(), row.expectedCapacity);
        EXPECT_EQ(stream.GetWritePosition(), row.first + row.second);
        std::vector<uint8_t> back(data.size());
        stream.readBuffer(back.data(), (uint32_t)back.size());
        EXPECT_EQ(back, data);
        // The grown tail holds nothing written: it reads as zero.
        EXPECT_EQ(stream.readByte(), 0u);
    }
    MemoryStream typed(nullptr, 0);
    // Values have to be read back in the order and with the sizes they were stored.
    typed.storeByte(9).storeWord(0x1234).storeDword(0xDEADBEEF).storeFloat(1.5f).storeDouble(-2.25);
    EXPECT_EQ(typed.readByte(), 9u);
    EXPECT_EQ(typed.readWord(), 0x1234u);
    EXPECT_EQ(typed.readDword(), 0xDEADBEEFu);
    EXPECT_EQ(typed.readFloat(), 1.5f);
    EXPECT_EQ(typed.readDouble(), -2.25);
}

TEST(MemoryStream, BorrowedMemoryIsNeverWritten)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    MemoryStream stream(bytes, sizeof(bytes));
    LogCapture capture;
    stream.storeDword(0xFFFFFFFF);
    EXPECT_TRUE(capture.Contains("A memory stream over borrowed data cannot be written."));
    EXPECT_EQ(bytes[0], 1u);
    // The refused store moved nothing, so the read still starts at the first byte.
    EXPECT_EQ(stream.readDword(), 0x04030201u);
}

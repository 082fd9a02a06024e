/*
 * Checks byte streams that run over block-wise caches by comparing what comes back with a
 * generated pattern. The reader tests put a BlockStreamReader on a file cache, a list of memory
 * blocks or one buffer, and expect the same bytes and positions whatever the block size. A read
 * past the range the stream was set up with has to yield zeros, log one message and leave the
 * stream marked as out of range. Other tests lock blocks on a cache directly to check eviction and
 * short or empty blocks, and the writer tests go through a MemoryCacheWriter into an array, which
 * is examined after CompleteWriting.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BlockStreamReader.h"
#include "Runtime/Serialize/BlockStreamWriter.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// Byte i is i * 7 + 1 modulo 256: 1, 8, 15 and so on, with byte 37 wrapping from 260 to 4. Since 7
// is odd, 256 consecutive bytes are all different, so a read that is off by fewer than 256 bytes
// shows up in a comparison.
dynamic_array<uint8_t> Sequence(size_t count)
{
    dynamic_array<uint8_t> bytes(count, MemoryLabel::TempAlloc);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}
// The same bytes behind a file cache of two 256-byte blocks, memory blocks of 300 bytes and
// one memory buffer.
struct ThreeReaders
{
    // Members are initialised in the order they are declared below, not in the order of this list.
    // The folder must exist before Written puts the file in it, and blocks must be filled before
    // its data pointer goes to memoryBlocks.
    explicit ThreeReaders(const dynamic_array<uint8_t>& bytes)
        : blocks(BlocksOf(bytes)), file(Written(folder, bytes), 256, 2),
          memoryBlocks(blocks.data(), bytes.size(), 300), memory(bytes)
    {
    }

    // Points into bytes without copying, so bytes has to outlive the readers. 1000 bytes give
    // starts at 0, 300, 600 and 900; the list holds no lengths, so the 100 bytes of the last block
    // follow only from the total size passed with it. The step must equal the block size given to
    // memoryBlocks.
    static std::vector<uint8_t*> BlocksOf(const dynamic_array<uint8_t>& bytes)
    {
        std::vector<uint8_t*> blocks;
        for (size_t offset = 0; offset < bytes.size(); offset += 300)
            blocks.push_back(const_cast<uint8_t*>(bytes.data()) + offset);
        return blocks;
    }

    // Runs inside the initialiser of file, so the data is on disk before the FileCacherRead
    // constructor starts.
    static std::string Written(TempFolder& folder, const dynamic_array<uint8_t>& bytes)
    {
        folder.WriteFile("data", std::string(bytes.begin(), bytes.end()));
        return folder.Join("data");
    }

    TempFolder folder;
    std::vector<uint8_t*> blocks;
    FileCacherRead file;
    MemoryCacherReadBlocks memoryBlocks;
    MemoryCacheReader memory;
    // Holds pointers to this object's own members; a copied ThreeReaders would still refer to the
    // readers of the original.
    CacheReaderBase* all[3] = {&file, &memoryBlocks, &memory};
};
} // namespace

TEST(BlockStreamReader, ReadsCrossBlocksAndBypassTheCacheForWholeBlocks)
{
    const dynamic_array<uint8_t> bytes = Sequence(5000);
    ThreeReaders readers(bytes);
    for (CacheReaderBase* reader : readers.all)
    {
        SCOPED_TRACE(reader->GetCacheSize());
        ASSERT_EQ(reader->GetFileLength(), bytes.size());
        // Pieces of every size from every offset modulo a block, including several blocks.
        for (size_t start : {0u, 3u, 255u, 256u, 299u, 301u})
        {
            for (size_t size : {1u, 4u, 200u, 256u, 900u, 2100u})
            {
                BlockStreamReader stream;
                // The range reaches to the end of the data, so none of the reads below leaves it:
                // the furthest ends at 301 + 2100 + 1 = 2402 of 5000 bytes.
                stream.InitRead(*reader, start, bytes.size() - start);
                std::vector<uint8_t> out(size);
                stream.Read(out.data(), size);
                ASSERT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + start))
                    << start << " " << size;
                EXPECT_EQ(stream.GetPosition(), start + size);
                // One more byte shows that the stream goes on from the right place after a large
                // read: with start 255 and size 900 it is byte 1155.
                uint8_t next = 0;
                stream.Read(&next, 1);
                EXPECT_EQ(next, bytes[start + size]);
                EXPECT_EQ(stream.End(), start + size + 1);
            }
        }
    }
    // Checked after the streams have ended, since a block that is still locked may hold the cache
    // above its limit of 2.
    EXPECT_LE(readers.file.GetCachedBlockCount(), 2u);
}

TEST(BlockStreamReader, ReadsPastTheRangeLogOnceAndYieldZeros)
{
    const dynamic_array<uint8_t> bytes = Sequence(64);
    MemoryCacheReader reader(bytes);
    LogCapture log;
    BlockStreamReader stream;
    // The range covers bytes 8 to 23 of 64. Byte 24 exists and is 169, so a zero read from there
    // shows that the range sets the limit and not the end of the buffer.
    stream.InitRead(reader, 8, 16);
    uint8_t inside[16];
    stream.Read(inside, sizeof(inside));
    // Reading exactly up to 24 is allowed; only a read that would end beyond it is out of range.
    EXPECT_FALSE(stream.IsOutOfRange());
    EXPECT_TRUE(log.Entries().empty());
    // All bits are set beforehand, so zeros must have been stored by Read. Only one byte is asked
    // for, hence the mask, which picks the first byte in memory on a little-endian machine.
    uint32_t value = 0xFFFFFFFF;
    stream.Read(&value, 1);
    EXPECT_EQ(value & 0xFF, 0u);
    EXPECT_TRUE(stream.IsOutOfRange());
    ASSERT_EQ(log.Entries().size(), 1u);
    // The first number is the position the read would have reached, 24 + 1, and the second is the
    // end of the range, 8 + 16.
    EXPECT_EQ(log.Entries()[0].message,
              "The file 'MemoryStream' is corrupted! Remove it and launch vorna again!\n"
              "[Position out of bounds! 25 > 24]");
    EXPECT_EQ(log.Entries()[0].mode, 17u);
    // The stream is already out of range, so this read still clears its destination but adds no
    // second message.
    stream.Read(&value, 4);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(log.Entries().size(), 1u);
    // The failed reads asked for 5 bytes beyond 24, yet they do not move the position.
    EXPECT_EQ(stream.End(), 24u);
}

// A stream kept and set up again for range after range reads each exactly as a fresh one:
// the same bytes, positions, stops and messages, whether the range starts in the block it
// last read, another block, across a boundary, behind it, empty or past the end.
TEST(BlockStreamReader, AStreamSetUpAgainReadsAsAFreshOne)
{
    const dynamic_array<uint8_t> bytes = Sequence(1000);
    ThreeReaders readers(bytes);
    struct Range
    {
        size_t start;
        size_t size;
        size_t read; // bytes asked for: more than size runs past the range
    };
    // The rows are ordered, because the kept stream carries its state from one to the next. {42,
    // 30, 30} starts where the first row stopped, {72, 10, 14} asks for 4 bytes too many, {82,
    // 200, 200} crosses the file block edge at 256, {282, 30, 30} the memory block edge at 300,
    // and {10, 8, 8} goes back. {995, 20, 20} stays within its own size but runs past the 1000
    // bytes there are.
    const Range ranges[] = {
        {2, 40, 40},   {42, 30, 30}, {72, 10, 14}, {82, 200, 200}, {282, 30, 30}, {320, 12, 12},
        {10, 8, 8},    {599, 2, 2},  {601, 0, 0},  {601, 0, 3},    {650, 20, 20}, {900, 100, 100},
        {995, 20, 20}, {1000, 4, 4}, {5, 4, 4},    {299, 1, 1},    {300, 1, 1},
    };
    for (CacheReaderBase* reader : readers.all)
    {
        SCOPED_TRACE(reader->GetCacheSize());
        BlockStreamReader kept;
        bool first = true;
        for (const Range& range : ranges)
        {
            SCOPED_TRACE(range.start);
            // Both outputs start with the same filler, so a byte that one stream stores and the
            // other leaves alone can show up as a difference.
            std::vector<uint8_t> keptOut(range.read, 0xAA);
            std::vector<uint8_t> freshOut(range.read, 0xAA);
            LogCapture keptLog;
            // InitReadNext takes no reader, so the first range has to go through InitRead; the
            // later ones stay on the reader named there.
            if (first)
                kept.InitRead(*reader, range.start, range.size, 2);
            else
                kept.InitReadNext(range.start, range.size);
            first = false;
            kept.Read(keptOut.data(), keptOut.size());
            kept.Align();
            // These results are taken before the fresh stream reads, so its messages cannot be
            // counted for the kept one.
            const bool keptStopped = kept.IsOutOfRange();
            const size_t keptEnd = kept.End();
            const size_t keptMessages = keptLog.Entries().size();

            LogCapture freshLog;
            BlockStreamReader fresh;
            fresh.InitRead(*reader, range.start, range.size, 2);
            fresh.Read(freshOut.data(), freshOut.size());
            fresh.Align();
            EXPECT_EQ(keptOut, freshOut);
            EXPECT_EQ(keptStopped, fresh.IsOutOfRange());
            EXPECT_EQ(keptEnd, fresh.End());
            EXPECT_EQ(keptMessages, freshLog.Entries().size());
        }
    }
}

TEST(BlockStreamReader, CountsFromTheStreamAreCheckedBeforeAllocating)
{
    struct Row
    {
        const char* name;
        int32_t count;
    };
    // The range of 8 leaves 4 bytes after the count, so 5 is the smallest count of characters that
    // does not fit. A count of -1 would become huge if it were taken as unsigned.
    const Row rows[] = {{"negative", -1}, {"huge", 0x7FFFFFFF}, {"one too many", 5}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The array is longer than the range: a fifth character would exist in memory at offset 8,
        // so the refusal has to come from the range.
        dynamic_array<uint8_t> bytes(12, MemoryLabel::TempAlloc);
        std::memcpy(bytes.data(), &row.count, 4);
        MemoryCacheReader reader(bytes);
        LogCapture log;
        BinaryReadSerializer serializer(0);
        serializer.GetStream().InitRead(reader, 0, 8);
        // Starts non-empty to show that a refused count clears the old value instead of leaving
        // it.
        std::string text = "kept?";
        serializer.Transfer(text, "text");
        EXPECT_TRUE(text.empty());
        EXPECT_TRUE(serializer.GetStream().IsOutOfRange());
        EXPECT_TRUE(log.Contains("[Position out of bounds!"));

        // A new serializer is needed because the first stream is already out of range. The same
        // count now means inner arrays, and five of them cannot fit in 4 bytes either.
        BinaryReadSerializer arrays(0);
        arrays.GetStream().InitRead(reader, 0, 8);
        std::vector<std::vector<float>> nested;
        arrays.Transfer(nested, "nested");
        EXPECT_TRUE(nested.empty());
    }
}

TEST(MemoryCacherReadBlocks, BlockIndexMatchesDivisionForEveryBlockSize)
{
    // Positions around block edges and around 2^32, where the index stops using the reciprocal.
    const size_t sizes[] = {4,     5,          300,        4096,       102400,
                            65537, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, size_t(1) << 33};
    for (size_t blockSize : sizes)
    {
        SCOPED_TRACE(blockSize);
        // Only BlockIndex is called, which needs the position and the block size, so an empty list
        // of blocks will do.
        const CacheReaderBase::ResidentBlocks resident(nullptr, 0, blockSize, 0);
        std::vector<size_t> positions = {0, 1, 0xFFFFFFFE, 0xFFFFFFFF, size_t(1) << 32, SIZE_MAX};
        // The last multiple is the highest block edge that fits in 32 bits: for 300 it is 14316557
        // * 300 = 4294967100. For 2^33 it is 0, and subtracting a delta then wraps to the top of
        // size_t, which is still a position that plain division can be compared on.
        for (size_t multiple : {size_t(1), size_t(2), size_t(3), size_t(1000), 0xFFFFFFFF / blockSize})
            for (size_t delta : {size_t(0), size_t(1), size_t(2)})
            {
                positions.push_back(multiple * blockSize - delta);
                positions.push_back(multiple * blockSize + delta);
            }
        for (size_t position : positions)
            EXPECT_EQ(resident.BlockIndex(position), position / blockSize) << position;
    }
}

TEST(MemoryCacherReadBlocks, RangesPastTheLastShortBlockLogOnceAndYieldZeros)
{
    // 1000 bytes in blocks of 300: the last holds 100.
    const dynamic_array<uint8_t> bytes = Sequence(1000);
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += 300)
        blocks.push_back(const_cast<uint8_t*>(bytes.data()) + offset);
    MemoryCacherReadBlocks reader(blocks.data(), bytes.size(), 300, "blocks");
    struct Row
    {
        const char* name;
        size_t start, size;
        size_t good;         // bytes read as they are, across blocks
        size_t extra;        // then read past what is there
        const char* message; // empty when nothing is out of range
    };
    // In the first row 50 bytes come from the block at 600 and 100 from the last one. A range that
    // is too long is cut to the data, so 850 + 400 = 1250 becomes 1000, while a shorter one keeps
    // its own end, 10 + 295 = 305. A start of 1300 would fall in block 4, and the list ends with
    // block 3.
    const Row rows[] = {
        {"into the short block up to its end", 850, 150, 150, 0, ""},
        {"a range past the end", 850, 400, 150, 1, "[Position out of bounds! 1001 > 1000]"},
        {"past the range", 10, 295, 295, 1, "[Position out of bounds! 306 > 305]"},
        {"starting at the end", 1000, 8, 0, 1, "[Position out of bounds! 1001 > 1000]"},
        {"starting past the last block", 1300, 8, 0, 4, "[Position out of bounds! 1304 > 1000]"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        BlockStreamReader stream;
        stream.InitRead(reader, row.start, row.size);
        std::vector<uint8_t> good(row.good, 0xAA);
        stream.Read(good.data(), good.size());
        EXPECT_TRUE(std::equal(good.begin(), good.end(), bytes.begin() + row.start));
        // The flag must stay clear when the good bytes end exactly at the limit, and also when
        // there are none and the start already lies past the data.
        EXPECT_FALSE(stream.IsOutOfRange());
        std::vector<uint8_t> extra(row.extra, 0xAA);
        stream.Read(extra.data(), extra.size());
        EXPECT_TRUE(std::all_of(extra.begin(), extra.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(stream.IsOutOfRange(), row.message[0] != 0);
        if (row.message[0] != 0)
        {
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_TRUE(log.Contains(row.message));
        }
        else
            EXPECT_TRUE(log.Entries().empty());
        // The position stays where the good bytes ended, even at 1300, which is beyond the data.
        EXPECT_EQ(stream.End(), row.start + row.good);
    }
}

TEST(FileCacherRead, KeepsTheLeastRecentlyUsedBlocksWithinItsLimit)
{
    TempFolder folder;
    folder.WriteFile("data", std::string(1000, 'x'));
    FileCacherRead reader(folder.Join("data"), 256, 2);
    uint8_t* begin;
    uint8_t* end;
    // All cached blocks locked: locking another grows the cache past its limit.
    reader.LockCacheBlock(0, &begin, &end);
    reader.LockCacheBlock(1, &begin, &end);
    reader.LockCacheBlock(2, &begin, &end);
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u);
    // With three blocks cached and a limit of 2, the first block to be unlocked is dropped at
    // once.
    reader.UnlockCacheBlock(1);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    EXPECT_FALSE(reader.IsBlockCached(1));
    // The cache is back at its limit, so both blocks stay after unlocking. The order of these two
    // calls makes 0 the older one.
    reader.UnlockCacheBlock(0);
    reader.UnlockCacheBlock(2);
    // Next miss evicts the older of the two unlocked blocks (0).
    reader.LockCacheBlock(3, &begin, &end);
    EXPECT_FALSE(reader.IsBlockCached(0));
    EXPECT_TRUE(reader.IsBlockCached(2));
    // The last block is shorter; past the end a block is empty.
    EXPECT_EQ(end - begin, 1000 - 3 * 256);
    reader.UnlockCacheBlock(3);
    // Block 9 would start at 2304, past the 1000 bytes; it is still locked and unlocked in a pair
    // like the others.
    reader.LockCacheBlock(9, &begin, &end);
    EXPECT_EQ(end, begin);
    reader.UnlockCacheBlock(9);
}

TEST(FileCacherRead, MissingFileLogsAndHasNoLength)
{
    LogCapture log;
    FileCacherRead reader("/nonexistent/vorna/file", 7168, 2);
    EXPECT_EQ(reader.GetFileLength(), 0u);
    EXPECT_TRUE(log.Contains("Could not open file /nonexistent/vorna/file for read"));
    // Has to come before the call below, which logs this name itself.
    EXPECT_FALSE(log.Contains("GetAddressOfMemory"));
    EXPECT_EQ(reader.GetAddressOfMemory(), nullptr);
    EXPECT_TRUE(log.Contains("GetAddressOfMemory called on CacheReaderBase which does not support it"));
}

TEST(BlockStreamWriter, AByteThatEndsABlockCrossesOnWritingAndNotOnReading)
{
    // The writer takes its block-crossing path for a byte that fills its block; the reader reads
    // the same byte on its fast path.
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BlockStreamWriter stream;
    stream.Init(writer);
    // One byte short of a block, so flag takes the last place in the first block and after becomes
    // the first byte of the second.
    const dynamic_array<uint8_t> head = Sequence(MemoryCacheWriter::kBlockSize - 1);
    stream.Write(head.data(), head.size());
    const uint8_t flag = 1, after = 9;
    stream.Write(&flag, 1);
    stream.Write(&after, 1);
    ASSERT_TRUE(stream.CompleteWriting());
    // CompleteWriting leaves the array at the number of bytes written, not at two whole blocks.
    ASSERT_EQ(bytes.size(), MemoryCacheWriter::kBlockSize + 1);
    EXPECT_EQ(bytes[MemoryCacheWriter::kBlockSize - 1], 1);
    EXPECT_EQ(bytes[MemoryCacheWriter::kBlockSize], 9);

    MemoryCacheReader memory(bytes);
    BlockStreamReader reader;
    reader.InitRead(memory, 0, bytes.size());
    // Reading the head back in one piece leaves the reader right before the flag byte.
    std::vector<uint8_t> skipped(head.size());
    reader.Read(skipped.data(), skipped.size());
    uint8_t readFlag = 0, readAfter = 0;
    reader.Read(&readFlag, 1);
    reader.Read(&readAfter, 1);
    EXPECT_EQ(readFlag, 1);
    EXPECT_EQ(readAfter, 9);
    EXPECT_EQ(reader.End(), bytes.size());
}

TEST(BlockStreamWriter, AlignsAndSpansBlocks)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BlockStreamWriter stream;
    stream.Init(writer);
    const uint8_t five[5] = {1, 2, 3, 4, 5};
    stream.Write(five, 5);
    // 5 is rounded up to 8, the next multiple of 4. The second call finds the position aligned and
    // adds nothing.
    stream.Align();
    EXPECT_EQ(stream.GetPosition(), 8u);
    stream.Align();
    EXPECT_EQ(stream.GetPosition(), 8u);
    const dynamic_array<uint8_t> big = Sequence(700);
    stream.Write(big.data(), big.size());
    ASSERT_TRUE(stream.CompleteWriting());
    // Completing has to give back the block that the stream still held.
    EXPECT_EQ(writer.GetLockCount(), 0);
    ASSERT_EQ(bytes.size(), 708u);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), bytes.begin() + 8));

    // An empty array offers no block at all.
    dynamic_array<uint8_t> empty(MemoryLabel::TempAlloc);
    MemoryCacheReader reader(empty);
    // Starts non-null, so the null expected below must have been stored by LockCacheBlock.
    uint8_t* begin = reinterpret_cast<uint8_t*>(1);
    uint8_t* end = nullptr;
    reader.LockCacheBlock(0, &begin, &end);
    EXPECT_EQ(begin, nullptr);
    reader.UnlockCacheBlock(0);
}

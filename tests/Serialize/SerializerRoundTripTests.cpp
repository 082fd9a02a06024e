/*
 * Sends one structure with many kinds of field through the serializers that write it, read it,
 * describe its type and remap its references. All of them walk the same SerializeFields template,
 * so its order of calls is the stored format. Bytes pass through a small writer and reader over a
 * std::vector whose block size each test picks, so that fields can be split between blocks. A last
 * table fixes the exact bytes of single values.
 */
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// Byte sinks and sources over a std::vector, small blocks so that fields straddle them.
class VectorWriter : public CacheWriterBase
{
  public:
    // Keeps a reference to the vector, which must outlive the writer.
    explicit VectorWriter(std::vector<uint8_t>& bytes, size_t blockSize)
        : m_Bytes(bytes), m_BlockSize(blockSize)
    {
    }
    // Cuts off the unused rest of the last block: 9 bytes written in blocks of 4 had grown the
    // vector to 12.
    bool CompleteWriting(size_t finalSize) override
    {
        m_Bytes.resize(finalSize);
        return true;
    }
    // Grows the vector to whole blocks on demand, with new bytes set to zero. Growing may move the
    // storage, so pointers from an earlier lock must not be used after a later one.
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override
    {
        if (m_Bytes.size() < (index + 1) * m_BlockSize)
            m_Bytes.resize((index + 1) * m_BlockSize);
        *begin = m_Bytes.data() + index * m_BlockSize;
        *end = *begin + m_BlockSize;
    }
    // The blocks are views into the vector, so there is nothing to release.
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    // Counts whole blocks until CompleteWriting has cut the vector to its final size.
    size_t GetFileLength() const override { return m_Bytes.size(); }

  private:
    std::vector<uint8_t>& m_Bytes;
    size_t m_BlockSize;
    std::string m_Path = "MemoryStream";
};

class VectorReader : public CacheReaderBase
{
  public:
    VectorReader(const std::vector<uint8_t>& bytes, size_t blockSize) : m_Bytes(bytes), m_BlockSize(blockSize)
    {
    }
    // Does no range check of its own, so position + size must not exceed the vector.
    void DirectRead(void* destination, size_t position, size_t size) override
    {
        std::memcpy(destination, m_Bytes.data() + position, size);
    }
    // The last block may be short: 10 bytes in blocks of 4 give 2 bytes for block 2. A block that
    // starts at or past the end comes back as two null pointers, which also covers an empty
    // vector.
    void LockCacheBlock(size_t index, uint8_t** begin, uint8_t** end) override
    {
        const size_t start = index * m_BlockSize;
        if (start >= m_Bytes.size())
        {
            *begin = *end = nullptr;
            return;
        }
        *begin = const_cast<uint8_t*>(m_Bytes.data()) + start;
        *end = *begin + std::min(m_BlockSize, m_Bytes.size() - start);
    }
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    const std::string& GetPathName() const override { return m_Path; }
    size_t GetFileLength() const override { return m_Bytes.size(); }

  private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_BlockSize;
    std::string m_Path = "MemoryStream";
};

// A minimal reference type. The constant marks it for the serializers, which then reach the ID
// through the getter and setter instead of calling a Transfer method.
struct Ref
{
    static constexpr bool kSerializeAsReference = true;
    static const char* GetTypeString() { return "PPtr<Thing>"; }
    int32_t GetInstanceID() const { return id; }
    void SetInstanceID(int32_t value) { id = value; }
    int32_t id = 0;
    bool operator==(const Ref&) const = default;
};

struct Point
{
    static const char* GetTypeString() { return "Point"; }
    // One template serves each direction: a reading serializer assigns x and y, a writing one
    // copies them out.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Everything
{
    // The order here is the order in the stream, so moving a line changes the format. Align
    // follows flag and bytes because neither is padded by itself; without it, count would start at
    // offset 1. Only target carries the strong reference flag, which lets the remap test tell it
    // from targets.
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(flag, "flag");
        transfer.Align();
        transfer.Transfer(count, "count");
        transfer.Transfer(name, "name", 1);
        transfer.Transfer(points, "points");
        transfer.Transfer(bytes, "bytes");
        transfer.Align();
        transfer.Transfer(table, "table");
        transfer.Transfer(tags, "tags");
        transfer.Transfer(target, "target", kStrongReferenceMetaFlag);
        transfer.Transfer(targets, "targets");
    }
    bool flag = false;
    int32_t count = 0;
    std::string name;
    std::vector<Point> points;
    std::vector<uint8_t> bytes;
    std::map<std::string, int32_t> table;
    std::set<int32_t> tags;
    Ref target;
    std::vector<Ref> targets;
    bool operator==(const Everything&) const = default;
};

// Takes a non-const value because SerializeFields is shared with reading. The check uses EXPECT,
// as ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> Write(Everything& value, size_t blockSize)
{
    std::vector<uint8_t> bytes;
    VectorWriter writer(bytes, blockSize);
    BinaryWriteSerializer serializer(0);
    serializer.GetStream().Init(writer);
    value.SerializeFields(serializer);
    EXPECT_TRUE(serializer.GetStream().CompleteWriting());
    return bytes;
}
} // namespace

TEST(SerializerRoundTrip, EveryFieldKindReadsBackWhatWasWritten)
{
    Everything in;
    in.flag = true;
    in.count = -7;
    in.name = "abc";
    in.points = {{1, 2}, {3, 4}};
    in.bytes = {9, 8, 7};
    in.table = {{"one", 1}, {"two", 2}};
    in.tags = {5, 3};
    in.target.id = -12;
    in.targets = {Ref{-14}, Ref{0}};
    // Names inside a block and across blocks, short and long, read over a longer old name.
    for (const std::string& name : {std::string(), std::string("abc"), std::string(15, 'q'),
                                    std::string(16, 'r'), std::string(300, 's')})
        for (size_t blockSize : {4u, 8u, 256u})
        {
            SCOPED_TRACE(blockSize);
            SCOPED_TRACE(name.size());
            in.name = name;
            std::vector<uint8_t> bytes = Write(in, blockSize);
            VectorReader reader(bytes, blockSize);
            BinaryReadSerializer serializer(0);
            serializer.GetStream().InitRead(reader, 0, bytes.size());
            Everything out;
            // Longer than the names being read, so characters of the old value would remain if
            // reading did not also shorten the string.
            out.name = std::string(400, 'x');
            out.SerializeFields(serializer);
            // Reading must stop exactly where writing did; a field of the wrong length or a
            // missing alignment would leave a difference.
            EXPECT_EQ(serializer.GetStream().End(), bytes.size());
            EXPECT_FALSE(serializer.GetStream().IsOutOfRange());
            EXPECT_EQ(out, in);
        }
}

TEST(SerializerRoundTrip, TypeTreeAndRemapWalkTheSameFields)
{
    Everything value;
    value.targets = {Ref{-14}, Ref{-16}};
    TypeTree tree;
    TypeTreeGenerator generator(tree, 0, &value, sizeof(value));
    generator.BeginNode("Base", "Everything", &value, 0);
    value.SerializeFields(generator);
    generator.EndNode();
    // One child for each Transfer call; the two Align calls add no node but set a flag on the one
    // before, as checked for flag below.
    ASSERT_EQ(tree.m_Children.size(), 9u);
    // The structure contains strings and arrays, so it has no fixed size. A reference does: 8
    // bytes.
    EXPECT_EQ(tree.m_ByteSize, -1);
    const TypeTree* target = TypeTree::FindChildByPath(tree, "target.m_PathID");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Type, "int");
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "target")->m_ByteSize, 8);
    EXPECT_EQ(TypeTree::FindChildByPath(tree, "flag")->m_MetaFlag, kAlignBytesMetaFlag);

    // Doubles each ID so that a remapped reference can be recognised, and records the flags in the
    // order of the calls.
    struct Doubler : GenerateIDFunctor
    {
        int32_t GenerateInstanceID(int32_t id, uint32_t flags) override
        {
            seenFlags.push_back(flags);
            return id * 2;
        }
        std::vector<uint32_t> seenFlags;
    } doubler;
    value.target.id = -12;
    ReferenceRemapSerializer remap(doubler, 0, true);
    value.SerializeFields(remap);
    EXPECT_EQ(value.target.id, -24);
    EXPECT_EQ(value.targets[1].id, -32);
    // target comes first with its strong flag, then the two entries of targets without one, so the
    // order of SerializeFields is checked too.
    EXPECT_EQ(doubler.seenFlags, (std::vector<uint32_t>{kStrongReferenceMetaFlag, 0, 0}));
}

TEST(SerializerRoundTrip, ByteEncodings)
{
    struct Row
    {
        const char* name;
        std::function<void(BinaryWriteSerializer&)> write;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Row> rows = {
        {"three-character string",
         [](BinaryWriteSerializer& s)
         {
             // A 4-byte length and 3 characters make 7 bytes, so one zero pads the string to 8.
             std::string text = "abc";
             s.Transfer(text, "text");
         },
         {3, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"empty string",
         [](BinaryWriteSerializer& s)
         {
             std::string text;
             s.Transfer(text, "text");
         },
         {0, 0, 0, 0}},
        {"reference without conversion",
         [](BinaryWriteSerializer& s)
         {
             // -12 is 0xFFFFFFF4, stored low byte first; four zero bytes follow it.
             Ref ref{-12};
             s.Transfer(ref, "ref");
         },
         {0xF4, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"null reference with conversion",
         [](BinaryWriteSerializer& s)
         {
             Ref ref{0};
             s.Transfer(ref, "ref");
         },
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"bytes are not aligned unless asked",
         [](BinaryWriteSerializer& s)
         {
             std::vector<uint8_t> bytes = {7};
             s.Transfer(bytes, "bytes");
             // Written right after the single byte, at the odd offset 5. The low byte 2 comes
             // first.
             uint16_t half = 0x0102;
             s.Transfer(half, "half");
         },
         {1, 0, 0, 0, 7, 2, 1}},
        {"typeless data",
         [](BinaryWriteSerializer& s)
         {
             uint8_t data[3] = {1, 2, 3};
             uint32_t size = 3;
             // The size and the data are two separate calls. The data is padded like a string,
             // from 7 bytes to 8.
             s.TransferTypeless(&size, "data");
             s.TransferTypelessData(size, data);
         },
         {3, 0, 0, 0, 1, 2, 3, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        VectorWriter writer(bytes, 256);
        // The row's name decides the option, so renaming a row can change what it tests. The text
        // "without conversion" does not match, because "out" stands between "with" and the space.
        const bool convert = std::string(row.name).find("with conversion") != std::string::npos;
        BinaryWriteSerializer serializer(convert ? uint32_t(kTransferConvertReferences) : 0u);
        serializer.GetStream().Init(writer);
        row.write(serializer);
        ASSERT_TRUE(serializer.GetStream().CompleteWriting());
        EXPECT_EQ(bytes, row.bytes);
    }
}

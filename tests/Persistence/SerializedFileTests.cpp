/*
 * Checks the reader of serialized files against bytes from the writer, bytes patched at fixed
 * offsets and files laid out by hand. Most tests build contents, turn them into bytes, open them
 * through MemoryFile and then look at the object table or the captured log. The offsets below hold
 * only for the default engine version and narrow path IDs, so a change to the file layout affects
 * them, the golden bytes and the handmade files together. The last test also covers the spare
 * object table, which is static and outlives the files.
 */
#include "Runtime/Serialize/TransferFlags.h"
#include "tests/Persistence/SerializeTestSupport.h"

#include <algorithm>
#include <functional>

namespace
{
// Offsets inside the metadata of a file with the default engine version and one or more
// 20-byte object records (metadata starts at 20; "4.5.4f1\0" is 8 bytes).
constexpr size_t kTargetAt = 28;
constexpr size_t kTypeTreeWordAt = 32;
// The word at 36, between the type-tree word and this one, says whether path IDs are wide.
constexpr size_t kObjectCountAt = 40;
// A record holds the path ID at +0, byte start at +4, byte size at +8, type ID at +12 and a 16-bit
// class ID at +16. With a single record the external count follows at 64 and the trailing string
// at 68.
constexpr size_t kFirstRecordAt = 44;

SerializedFileContents OneObject()
{
    SerializedFileContents contents;
    contents.objects.push_back(MakeRawObject(1, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    return contents;
}

SerializedFileContents ThreeObjects()
{
    SerializedFileContents contents;
    // The second record starts at 64 and the third at 84; the rows that break the order patch the
    // path ID at 64.
    for (int32_t id = 1; id <= 3; ++id)
        contents.objects.push_back(MakeRawObject(id, 1, std::vector<uint8_t>(4, uint8_t(id))));
    return contents;
}
} // namespace

TEST(SerializedFile, MinimalFileMatchesGoldenBytesAndLoads)
{
    const std::vector<uint8_t> bytes = BuildFileBytes(OneObject());
    // clang-format off
    const std::vector<uint8_t> golden = {
        0, 0, 0, 49,  0, 0, 0, 104,  0, 0, 0, 9,  0, 0, 0, 96,  0, 0, 0, 0,
        '4', '.', '5', '.', '4', 'f', '1', 0,
        9, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  1, 0, 0, 0,
        1, 0, 0, 0,  0, 0, 0, 0,  8, 0, 0, 0,  1, 0, 0, 0,  1, 0,  0, 0,
        0, 0, 0, 0,
        0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 7, 8,
    };
    // clang-format on
    ASSERT_EQ(golden.size(), 104u);
    // This fixes the writer's output byte by byte. The metadata size is 49 because the metadata
    // runs from 20 to 69; 27 zero bytes then pad the file up to the data offset 96, and 8 bytes of
    // data end it at 104.
    EXPECT_EQ(bytes, golden);

    LogCapture log;
    MemoryFile file(bytes);
    ASSERT_TRUE(file.Opened());
    EXPECT_TRUE(file.File().IsAvailable(1));
    EXPECT_FALSE(file.File().IsAvailable(2));
    EXPECT_EQ(file.File().GetClassIDOfObject(1), 1);
    // The record stores 0, relative to the data offset; the opened file reports the position in
    // the whole file, 96 + 0.
    EXPECT_EQ(file.File().FindEntry(1)->byteStart, 96u);
    EXPECT_EQ(file.File().FindEntry(1)->byteSize, 8u);
    EXPECT_EQ(file.File().GetTargetPlatform(), 9);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SerializedFile, BadHeadersAndMetadataAreRejectedWithTheirMessage)
{
    const char* const kCorrupted = "Failed to read file 'memory' because it is corrupted.";
    // One way to change a good file, with the expected outcome. A row that must not open and has
    // no message requires a silent refusal.
    struct Row
    {
        const char* name;
        std::function<SerializedFileContents()> contents;
        // Works on the finished bytes, so the writer cannot correct or reject the change.
        std::function<void(std::vector<uint8_t>&)> corrupt;
        bool opens;
        std::vector<const char*> messages; // each must appear; empty: nothing is logged
    };
    // The header rows sit just past a limit of the 104-byte file: 19 bytes cannot hold the 20-byte
    // header, data offset 105 is one too far, and metadata size 85 ends at 20 + 85 = 105. All ones
    // would wrap to 19 if the header size were added in 32 bits. These refusals are silent.
    // Metadata size 40 passes the header checks but ends at 60, inside the object record, and is
    // logged as corrupted.
    const std::vector<Row> rows = {
        {"19-byte file", OneObject, [](auto& b) { b.resize(19); }, false, {}},
        {"version 10", OneObject, [](auto& b) { PutBig32(b, 8, 10); }, false, {}},
        {"version 1", OneObject, [](auto& b) { PutBig32(b, 8, 1); }, false, {}},
        {"metadata size all ones", OneObject, [](auto& b) { PutBig32(b, 0, 0xFFFFFFFF); }, false, {}},
        {"data offset past file size", OneObject, [](auto& b) { PutBig32(b, 12, 105); }, false, {}},
        {"truncated file", OneObject, [](auto& b) { b.resize(100); }, false, {}},
        {"metadata past the end of the file", OneObject, [](auto& b) { PutBig32(b, 0, 85); }, false, {}},
        {"endianness byte 2", OneObject, [](auto& b) { b[16] = 2; }, false, {}},
        {"metadata cut short", OneObject, [](auto& b) { PutBig32(b, 0, 40); }, false, {kCorrupted}},
        {"metadata reaching into the objects' data",
         OneObject,
         [](auto& b)
         {
             // Read from the header, where it is big-endian. With 96 the new metadata size is 77,
             // so the metadata ends at 97, one byte inside the objects' data. The rows after this
             // one patch the table: byte size 9 ends at 105 in a file of 104, and size 0xFFFFFFF8
             // added to 96 in 32 bits would wrap to 88 and seem to fit.
             const uint32_t dataOffset =
                 uint32_t(b[12]) << 24 | uint32_t(b[13]) << 16 | uint32_t(b[14]) << 8 | b[15];
             PutBig32(b, 0, dataOffset - 20 + 1);
         },
         false,
         {kCorrupted}},
        {"huge object count",
         OneObject,
         [](auto& b) { PutLittle32(b, kObjectCountAt, 0x7FFFFFFF); },
         false,
         {kCorrupted}},
        {"huge external count",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 20, 50000000); },
         false,
         {kCorrupted}},
        {"object past the data end",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 8, 9); },
         false,
         {kCorrupted}},
        {"negative byte start",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 4, 0xFFFFFF00); },
         false,
         {kCorrupted}},
        {"huge byte size wraps",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 8, 0xFFFFFFF8); },
         false,
         {kCorrupted}},
        {"path ID 0", OneObject, [](auto& b) { PutLittle32(b, kFirstRecordAt, 0); }, false, {kCorrupted}},
        {"negative path ID",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt, 0xFFFFFFFE); },
         false,
         {kCorrupted}},
        {"path ID above the bound",
         OneObject,
         [](auto& b) { PutLittle32(b, kFirstRecordAt, (1 << 24) + 1); },
         false,
         {kCorrupted}},
        {"unsorted table",
         ThreeObjects,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 20, 7); },
         false,
         {kCorrupted}},
        {"duplicate path ID",
         ThreeObjects,
         [](auto& b) { PutLittle32(b, kFirstRecordAt + 20, 1); },
         false,
         {kCorrupted}},
        {"other build target",
         OneObject,
         [](auto& b) { PutLittle32(b, kTargetAt, 5); },
         false,
         {"created for another build target", "File's Build target is: 5\n", kCorrupted}},
        {"other engine version",
         OneObject,
         [](auto& b) { b[26] = '2'; },
         false,
         {"Invalid serialized file version. File: \"memory\". Expected version: 4.5.4f1. Actual version: "
          "4.5.4f2.",
          kCorrupted}},
        {"big-endian metadata with objects",
         OneObject,
         [](auto& b)
         {
             // Marking the metadata as big-endian is not enough; each number in it must be swapped
             // as well, or the file would fail as corrupted before the intended message.
             b[16] = 1;
             auto swap = [&](size_t at, size_t width)
             { std::reverse(b.begin() + at, b.begin() + at + width); };
             // Swaps the 4-byte words from 28 up to 60: target, type-tree word, wide flag, object
             // count, and the record's path ID, byte start, byte size and type ID. The version
             // string before them is plain bytes and stays.
             for (size_t at = kTargetAt; at < kFirstRecordAt + 16; at += 4)
                 swap(at, 4);
             // The end of the record is two 16-bit fields. Swapped as one 4-byte word they would
             // also trade places.
             swap(kFirstRecordAt + 16, 2);
             swap(kFirstRecordAt + 18, 2);
             // The external count, which directly follows the single record.
             swap(kFirstRecordAt + 20, 4);
         },
         false,
         {"The file 'memory' has big-endian metadata; this player cannot read its objects."}},
        {"type-tree word set",
         OneObject,
         [](auto& b) { PutLittle32(b, kTypeTreeWordAt, 1); },
         true,
         {"Serialized file contains typetrees but the target can't use them. Will ignore typetrees."}},
        {"negative object count means none",
         OneObject,
         [](auto& b)
         {
             // As a signed number this is -1.
             PutLittle32(b, kObjectCountAt, 0xFFFFFFFF);
             // the external count and trailing string now follow the count directly
             std::vector<uint8_t> tail(b.begin() + kFirstRecordAt + 20, b.begin() + kFirstRecordAt + 25);
             // Moves the 5 bytes from 64 to 44, where the reader looks next when it takes no
             // records. Without the move it would read the old path ID 1 as one external.
             std::copy(tail.begin(), tail.end(), b.begin() + kFirstRecordAt);
         },
         true,
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from newly built bytes, so no change carries over to the next.
        std::vector<uint8_t> bytes = BuildFileBytes(row.contents());
        row.corrupt(bytes);
        LogCapture log;
        MemoryFile file(bytes);
        EXPECT_EQ(file.Opened(), row.opens);
        for (const char* message : row.messages)
            EXPECT_TRUE(log.Contains(message)) << message;
        // For rows that open this means a load without warnings, for the others a refusal without
        // a message.
        if (row.messages.empty())
        {
            EXPECT_TRUE(log.Entries().empty());
        }
    }
}

TEST(SerializedFile, EngineVersionRules)
{
    struct Row
    {
        const char* version;
        bool accepted;
    };
    // A number after a line break decides in place of the text: any text with 1 is accepted, while
    // the matching version with 2 is refused. Without a line break the text itself must match.
    const Row rows[] = {
        {"4.5.4f1", true}, {"anything at all\n1", true}, {"4.5.4f1\n2", false}, {"4.5.4f2", false},
        {"", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        SerializedFileContents contents = OneObject();
        contents.engineVersion = row.version;
        LogCapture log;
        MemoryFile file(BuildFileBytes(contents));
        EXPECT_EQ(file.Opened(), row.accepted);

        // Without objects, and in built-in resource files, the version is not checked.
        contents.objects.clear();
        EXPECT_TRUE(MemoryFile(BuildFileBytes(contents)).Opened());
        // The objects were cleared for the check above, and without them the file would open
        // whatever its flags; they are put back so that the built-in flag is what lets it pass.
        contents = OneObject();
        contents.engineVersion = row.version;
        EXPECT_TRUE(MemoryFile(BuildFileBytes(contents), kTransferBuiltinResourceFile).Opened());
    }
}

TEST(SerializedFile, RecordDetails)
{
    SerializedFileContents contents;
    // Class ID 1012 is read back as 1011, in the type ID as well as in the class ID.
    contents.objects.push_back(MakeRawObject(2, 1012, {0, 0, 0, 0}));
    ExternalReference external;
    external.pathName = "sharedassets0.assets";
    // Only one of the GUID's words is set, so a reader that mixed up their order would return 0 at
    // index 2.
    external.guid[2] = 77;
    contents.externals.push_back(external);
    MemoryFile file(BuildFileBytes(contents));
    ASSERT_TRUE(file.Opened());
    EXPECT_EQ(file.File().FindEntry(2)->typeID, 1011);
    EXPECT_EQ(file.File().FindEntry(2)->classID, 1011);
    ASSERT_EQ(file.File().GetExternalCount(), 1u);
    EXPECT_EQ(file.File().GetExternal(0).pathName, "sharedassets0.assets");
    EXPECT_EQ(file.File().GetExternal(0).guid[2], 77u);
    EXPECT_EQ(file.File().GetHighestID(), 2);
}

TEST(SerializedFile, WidePathIDsKeepTheLowOrderWord)
{
    // Version 9, wide path IDs: one record whose 8-byte path ID has low word 5, high word 1.
    std::vector<uint8_t> meta;
    auto put32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            meta.push_back(uint8_t(v >> (8 * i)));
    };
    for (char c : std::string("4.5.4f1"))
        meta.push_back(uint8_t(c));
    meta.push_back(0);
    put32(9);
    put32(0);
    put32(1); // wide
    put32(1);
    // The low word comes first. If the high word 1 were kept, the path ID would be 4294967301
    // instead of 5.
    put32(5);
    put32(1);
    put32(0); // byte start
    put32(4); // byte size
    put32(1);
    // The class ID 1 in two bytes, then the record's last two bytes.
    meta.push_back(1);
    meta.push_back(0);
    meta.push_back(0);
    meta.push_back(0);
    put32(0);
    meta.push_back(0);
    // The metadata is 53 bytes long and ends at 73, so it stays clear of the data at 96. The gap
    // and the header's endianness byte remain zero.
    const size_t dataOffset = 96;
    std::vector<uint8_t> bytes(dataOffset + 4, 0);
    PutBig32(bytes, 0, uint32_t(meta.size()));
    PutBig32(bytes, 4, uint32_t(bytes.size()));
    PutBig32(bytes, 8, 9);
    PutBig32(bytes, 12, dataOffset);
    std::copy(meta.begin(), meta.end(), bytes.begin() + 20);
    MemoryFile file(bytes);
    ASSERT_TRUE(file.Opened());
    EXPECT_TRUE(file.File().IsAvailable(5));
}

TEST(SerializedFile, OlderVersionKeepsItsMetadataAtTheEnd)
{
    // Version 6: objects from offset 0... here the 20-byte header is followed by one 8-byte
    // object at 20, then the metadata (endianness byte first) closes the file.
    std::vector<uint8_t> meta;
    auto put32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            meta.push_back(uint8_t(v >> (8 * i)));
    };
    meta.push_back(0); // endianness
    put32(0);          // type-tree word (no version string or target below 7 and 8)
    put32(1);          // object count
    put32(3);          // path ID
    put32(20);         // byte start, from the start of the file
    put32(8);
    put32(114);
    meta.push_back(114);
    meta.push_back(0);
    meta.push_back(0);
    meta.push_back(0);
    put32(1); // one external: discarded string, GUID, type, path
    meta.push_back(0);
    for (int i = 0; i < 4; ++i)
        put32(0);
    put32(3);
    for (char c : std::string("level0"))
        meta.push_back(uint8_t(c));
    meta.push_back(0);
    meta.push_back(0); // trailing string
    // Header and object data together. The data offset at 12 stays 0, which is why the byte start
    // 20 counts from the start of the file.
    std::vector<uint8_t> bytes(28, 0);
    PutBig32(bytes, 0, uint32_t(meta.size()));
    // The file size includes the metadata appended below: 28 + 62 = 90.
    PutBig32(bytes, 4, uint32_t(bytes.size() + meta.size()));
    PutBig32(bytes, 8, 6);
    bytes.insert(bytes.end(), meta.begin(), meta.end());
    // Files this old carry no engine version, so only built-in resource files pass its check.
    {
        LogCapture log;
        EXPECT_FALSE(MemoryFile(bytes).Opened());
        EXPECT_TRUE(log.Contains("Actual version: ."));
    }
    MemoryFile file(bytes, kTransferBuiltinResourceFile);
    ASSERT_TRUE(file.Opened());
    ASSERT_NE(file.File().FindEntry(3), nullptr);
    EXPECT_EQ(file.File().FindEntry(3)->byteStart, 20u);
    EXPECT_EQ(file.File().GetClassIDOfObject(3), 114);
    ASSERT_EQ(file.File().GetExternalCount(), 1u);
    EXPECT_EQ(file.File().GetExternal(0).pathName, "level0");
    EXPECT_EQ(file.File().GetExternal(0).type, 3);

    // An object reaching into the metadata is refused.
    PutLittle32(bytes, 28 + 1 + 4 + 4 + 8, 9);
    LogCapture log;
    EXPECT_FALSE(MemoryFile(bytes, kTransferBuiltinResourceFile).Opened());
    EXPECT_TRUE(log.Contains("because it is corrupted."));
}

TEST(SerializedFile, MarkingDestroyedKeepsTheTableSorted)
{
    MemoryFile file(BuildFileBytes(ThreeObjects()));
    ASSERT_TRUE(file.Opened());
    SerializedFile& f = file.File();
    EXPECT_TRUE(f.MarkObjectDestroyed(2));
    EXPECT_FALSE(f.IsAvailable(2));
    EXPECT_TRUE(f.IsDirty());
    // A path ID that is not in the table returns false but still gets an entry marked destroyed.
    // The table is then 0, 1, 2, 3, 16, the five entries checked below.
    EXPECT_FALSE(f.MarkObjectDestroyed(0x10));
    EXPECT_FALSE(f.MarkObjectDestroyed(0));
    ASSERT_EQ(f.GetObjects().size(), 5u);
    for (size_t i = 1; i < f.GetObjects().size(); ++i)
        EXPECT_LT(f.GetObjects()[i - 1].pathID, f.GetObjects()[i].pathID);
    EXPECT_FALSE(f.IsAvailable(0x10));
    // Destroyed entries count too, so the highest ID is 16 although that object never existed in
    // the file.
    EXPECT_EQ(f.GetHighestID(), 0x10);
}

TEST(SerializedFile, EntriesAreFoundWhateverTheOrderOfLookups)
{
    // In table order, backwards, repeated, missing, and after insertions move the entries.
    MemoryFile file(BuildFileBytes(ThreeObjects()));
    ASSERT_TRUE(file.Opened());
    SerializedFile& f = file.File();
    auto expectFound = [&](int32_t pathID)
    {
        const SerializedObjectEntry* entry = f.FindEntry(pathID);
        // The assertion leaves only this lambda, so the test goes on with the next ID after a
        // failure.
        ASSERT_NE(entry, nullptr) << pathID;
        EXPECT_EQ(entry->pathID, pathID);
    };
    // Steps forward, repeats, steps back and jumps between the ends, so that no lookup may rely on
    // where the previous one stopped.
    for (int32_t pathID : {1, 2, 3, 3, 2, 1, 1, 3, 2})
        expectFound(pathID);
    EXPECT_EQ(f.FindEntry(4), nullptr);
    EXPECT_EQ(f.FindEntry(0), nullptr);
    expectFound(1);
    // The new entry 0 goes to the front and moves every other entry up by one: path ID 1 goes from
    // index 0 to index 1. A position remembered from before would now be wrong.
    f.MarkObjectDestroyed(0);
    for (int32_t pathID : {0, 1, 2, 3})
        expectFound(pathID);
    f.MarkObjectDestroyed(-5);
    expectFound(2);
    expectFound(3);
    EXPECT_EQ(f.FindEntry(4), nullptr);
    // FindEntry also returns entries marked destroyed; IsAvailable is what tells them apart.
    expectFound(-5);
}

TEST(SerializedFile, AClosedFilesLargeTableServesTheNextFileOfItsSize)
{
    auto contentsOf = [](int32_t count)
    {
        SerializedFileContents contents;
        // The byte value wraps above 255, so object 300 is filled with 44. Only the path IDs
        // matter in this test.
        for (int32_t id = 1; id <= count; ++id)
            contents.objects.push_back(MakeRawObject(id, 1, std::vector<uint8_t>(4, uint8_t(id))));
        return contents;
    };
    // 256 KB of 20-byte entries and more are kept.
    constexpr int32_t kLarge = 14000;
    // The spare table is static, so one left by an earlier test would spoil the counts below.
    // 14000 entries of 20 bytes are 280000 bytes, above the limit of 262144.
    SerializedFile::ReleaseSpareObjectTable();
    {
        MemoryFile first(BuildFileBytes(contentsOf(kLarge)));
        ASSERT_TRUE(first.Opened());
        // While the file is open it uses its table itself; the table becomes the spare one when
        // the file is destroyed at the end of the block.
        EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), 0u);
    }
    const size_t kept = SerializedFile::GetSpareObjectTableCapacity();
    EXPECT_GE(kept, static_cast<size_t>(kLarge));
    {
        MemoryFile small(BuildFileBytes(ThreeObjects()));
        ASSERT_TRUE(small.Opened());
        EXPECT_EQ(small.File().GetObjects().size(), 3u);
    }
    // The three-object file neither took the spare table nor replaced it with its own small one.
    EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), kept);
    {
        // Fewer objects than the first file: only its own entries, none left from before.
        MemoryFile second(BuildFileBytes(contentsOf(kLarge - 100)));
        ASSERT_TRUE(second.Opened());
        // Zero while this file is open shows that it took over the kept table instead of
        // allocating a new one.
        EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), 0u);
        SerializedFile& f = second.File();
        ASSERT_EQ(f.GetObjects().size(), static_cast<size_t>(kLarge - 100));
        for (int32_t id = 1; id <= kLarge - 100; ++id)
        {
            const SerializedObjectEntry* entry = f.FindEntry(id);
            ASSERT_NE(entry, nullptr) << id;
            EXPECT_EQ(entry->pathID, id);
        }
        // Path ID 13901 was in the first file, so finding it here would mean that an old entry
        // survived the reuse.
        EXPECT_EQ(f.FindEntry(kLarge - 99), nullptr);
        EXPECT_EQ(f.GetHighestID(), kLarge - 100);
    }
    EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), kept);
    {
        // More than the kept table holds: a table of its own, kept in its place once closed.
        MemoryFile larger(BuildFileBytes(contentsOf(2 * kLarge)));
        ASSERT_TRUE(larger.Opened());
        // 28000 entries do not fit, so the kept table stays spare while this file is open. It is
        // replaced by the larger one at the end of the block.
        EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), kept);
        EXPECT_EQ(larger.File().GetObjects().size(), static_cast<size_t>(2 * kLarge));
    }
    EXPECT_GE(SerializedFile::GetSpareObjectTableCapacity(), static_cast<size_t>(2 * kLarge));
    // Frees the large table, so it does not stay allocated for the tests that run after this one.
    SerializedFile::ReleaseSpareObjectTable();
    EXPECT_EQ(SerializedFile::GetSpareObjectTableCapacity(), 0u);
}

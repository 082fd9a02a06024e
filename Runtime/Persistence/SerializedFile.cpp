/*
 * Opens a serialized file through a block-cached reader, validates its header and metadata, and
 * fills objects from their byte ranges. Both initializers create the reader and go through Open to
 * ReadHeader, which passes the metadata bytes to ParseMetadata; that builds the table, sorted by
 * path ID, that lookups bisect. Reading an object finds its entry, produces the object if none was
 * passed in, then points a serializer stream at the entry's bytes. One serializer serves
 * successive reads, and a nested read gets its own. A closing file may leave its object table in a
 * mutex-guarded slot for a later open.
 */
#include "Runtime/Persistence/SerializedFile.h"

#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryArena.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/Internal/MetadataCursor.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
// The header's words are big-endian whatever its endianness byte says, so they are put together by
// shifts: bytes 00 00 01 02 give 258. Each byte is widened to unsigned first, because shifting a
// promoted int by 24 could reach the sign bit.
uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// Out of line so that reading an object saves no registers for its messages.
[[gnu::cold, gnu::noinline]] void ReportUnproducedClass(int classID)
{
    ErrorString("Could not produce class with ID " + std::to_string(classID));
}

[[gnu::cold, gnu::noinline]] void ReportMismatchedRead(int classID, size_t consumed, size_t expected)
{
    if (classID == 114)
        ErrorString(
            FormatString("A script behaviour has a different serialization layout when loading. (Read %d "
                         "bytes but expected %d bytes)\nDid you #ifdef VORNA_EDITOR a section of your "
                         "serialized properties in any of your scripts?",
                         static_cast<int>(consumed), static_cast<int>(expected)));
    else
        ErrorString(FormatString(
            "Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected "
            "%d bytes)",
            ClassIDToName(classID).c_str(), static_cast<int>(consumed), static_cast<int>(expected)));
}

// The object's fields from a stream set up on its bytes, which starts at start.
[[gnu::always_inline]] inline void
ReadFields(BinaryReadSerializer& serializer, const SerializedObjectEntry& entry, size_t start, Object& object)
{
    object.SerializeRead(serializer);
    // What the object consumed is the distance from its start to the stream's end position. With
    // start 4096, an end of 4196 and a byteSize of 96, the message says 100 read and 96 expected.
    // A mismatch is only reported: the object keeps what it has read.
    const size_t consumed = serializer.GetStream().End() - start;
    if (consumed != entry.byteSize)
        ReportMismatchedRead(entry.classID, consumed, entry.byteSize);
}

[[gnu::cold]] void ReportCorrupted(const std::string& path)
{
    ErrorString(FormatString("Failed to read file '%s' because it is corrupted.", path.c_str()));
    NoteRequiredFileFailure(path);
}

// A version with a line feed is judged only by what follows the first one, which must be exactly
// "1": "x\n1" passes and "x\n12" does not. Without a line feed the whole string must equal the
// player's constant.
bool IsAcceptedEngineVersion(const std::string& version)
{
    const size_t lineFeed = version.find('\n');
    if (lineFeed != std::string::npos)
        return version.compare(lineFeed + 1, std::string::npos, "1") == 0;
    return version == kSerializedFileEngineVersion;
}

// The object table of the largest file closed lately, kept for the next file opened: a level
// loaded after another of about its size finds the table's pages faulted in already.
constinit std::mutex s_SpareTableMutex;
// Held by pointer so that no destructor runs on the table at program exit. The first table worth
// keeping allocates it, and ReleaseSpareObjectTable frees it.
constinit std::vector<SerializedObjectEntry>* s_SpareTable = nullptr;
// Smaller tables are cheap to fault in.
constexpr size_t kSpareTableMinimumEntries = (size_t(256) << 10) / sizeof(SerializedObjectEntry);

void KeepSpareTable(std::vector<SerializedObjectEntry>& table)
{
    // Capacity counts here rather than size, since the memory is what gets reused. At 20 bytes an
    // entry the minimum is 262144 / 20 = 13107 entries.
    if (table.capacity() < kSpareTableMinimumEntries)
        return;
    std::lock_guard<std::mutex> lock(s_SpareTableMutex);
    if (s_SpareTable == nullptr)
        s_SpareTable = new std::vector<SerializedObjectEntry>();
    else if (s_SpareTable->capacity() >= table.capacity())
        return;
    // The slot must hold room but no entries, hence the clear before the swap. The smaller table
    // that was kept until now moves into the caller's vector and is freed along with it.
    table.clear();
    s_SpareTable->swap(table);
}

// The kept table when it holds count entries; table is empty.
void TakeSpareTable(std::vector<SerializedObjectEntry>& table, size_t count)
{
    if (count < kSpareTableMinimumEntries)
        return;
    // Taking is a swap, so the buffer leaves the slot and two files can never share it. The
    // caller's smaller vector stays behind in its place.
    std::lock_guard<std::mutex> lock(s_SpareTableMutex);
    if (s_SpareTable != nullptr && s_SpareTable->capacity() >= count &&
        s_SpareTable->capacity() > table.capacity())
        s_SpareTable->swap(table);
}
} // namespace

SerializedFile::SerializedFile() = default;

SerializedFile::~SerializedFile()
{
    // Members are still alive in the destructor's body, so the table's buffer can be given away
    // before m_Objects is destroyed.
    KeepSpareTable(m_Objects);
}

void SerializedFile::ReleaseSpareObjectTable()
{
    // Deleting null does nothing, so this may be called when no table is kept. The pointer must go
    // back to null, as KeepSpareTable takes null to mean it has to allocate.
    std::lock_guard<std::mutex> lock(s_SpareTableMutex);
    delete s_SpareTable;
    s_SpareTable = nullptr;
}

size_t SerializedFile::GetSpareObjectTableCapacity()
{
    std::lock_guard<std::mutex> lock(s_SpareTableMutex);
    return s_SpareTable != nullptr ? s_SpareTable->capacity() : 0;
}

bool SerializedFile::InitializeFromFile(const std::string& path,
                                        std::unique_ptr<ResourceImage> images[kResourceImageCount],
                                        size_t cacheBlockSize, size_t cacheBlockCount, uint32_t options,
                                        uint32_t startOffset)
{
    m_Reader = std::make_unique<FileCacherRead>(path, cacheBlockSize, cacheBlockCount);
    // The kept serializer's stream may have been set up on an earlier reader. Clearing the flag
    // makes the next read set it up on the new one.
    m_SerializerReady = false;
    // The images are moved in before Open, which may fail, so that ownership passes with either
    // result. A null array leaves the slots null.
    for (int i = 0; i < kResourceImageCount; ++i)
        m_Images[i] = images != nullptr ? std::move(images[i]) : nullptr;
    m_StartOffset = startOffset;
    return Open(options);
}

bool SerializedFile::InitializeFromMemory(const std::string& path, uint8_t* const* blocks, size_t length,
                                          uint32_t options, uint32_t startOffset)
{
    m_MemoryBacked = true;
    m_Reader = std::make_unique<MemoryCacherReadBlocks>(blocks, length, kMemoryFileBlockSize, path);
    m_SerializerReady = false;
    m_StartOffset = startOffset;
    return Open(options);
}

bool SerializedFile::Open(uint32_t options)
{
    m_Options = options | kTransferFromSerializedFile;
    // A provisional value from the caller's options: ReadHeader replaces it with the file's own
    // endianness byte once the header has passed its checks.
    m_Endianness = (options & kTransferBigEndianMetadata) != 0 ? 1 : 0;
    if (!m_Reader)
        return true;
    return ReadHeader();
}

// Fails without a message while the header itself does not add up, and logs corruption once the
// metadata overlaps the data or does not parse. That second message also follows any more specific
// one ParseMetadata has logged. The members take the header's values only after the header checks.
bool SerializedFile::ReadHeader()
{
    CacheReaderBase& reader = *m_Reader;
    const uint64_t length = reader.GetFileLength();
    const uint64_t start = m_StartOffset;
    // The start offset was widened to 64 bits, so adding the header size cannot wrap and let a
    // short file through.
    if (length < start + kSerializedFileHeaderSize)
        return false;

    uint8_t header[kSerializedFileHeaderSize];
    ReadThroughCacheBlocks(reader, header, m_StartOffset, sizeof(header));
    const uint32_t metadataSize = ReadBigEndian32(header + 0);
    const uint32_t fileSize = ReadBigEndian32(header + 4);
    const uint32_t version = ReadBigEndian32(header + 8);
    uint32_t dataOffset = ReadBigEndian32(header + 12);
    if (metadataSize == 0xFFFFFFFFu || version == 1 || version > kCurrentSerializedFileVersion)
        return false;

    // All in 64 bits: sizes from the file must not wrap.
    uint64_t metadataStart;
    uint64_t metadataLength;
    uint64_t dataEnd;
    uint8_t endianness;
    if (version >= 9)
    {
        if (start + fileSize > length || dataOffset > fileSize)
            return false;
        // The metadata must lie inside the file, after the header.
        if (uint64_t(kSerializedFileHeaderSize) + metadataSize > fileSize)
            return false;
        endianness = header[16];
        metadataStart = start + kSerializedFileHeaderSize;
        metadataLength = metadataSize;
        dataEnd = fileSize;
    }
    else
    {
        // Here the metadata size includes the endianness byte. Zero must be refused, or the
        // subtraction of 1 below would wrap.
        if (metadataSize == 0 || start + fileSize > length || metadataSize > fileSize)
            return false;
        // The metadata sits at the end of the file. With start 0, a file size of 1000 and a
        // metadata size of 200, the endianness byte is at 800, the metadata fills 801 to 999 (199
        // bytes), and objects must end by 800.
        const uint64_t metadataPosition = start + fileSize - metadataSize;
        ReadThroughCacheBlocks(reader, &endianness, static_cast<size_t>(metadataPosition), 1);
        metadataStart = metadataPosition + 1;
        metadataLength = metadataSize - 1;
        // In these versions object offsets count from the file's start, so the header's data
        // offset is overridden. Like byteStart, dataEnd is relative to the start offset.
        dataOffset = 0;
        dataEnd = fileSize - metadataSize;
    }
    if (endianness > 1)
        return false;

    // The objects' data follows the metadata: a metadata size reaching into it is damage.
    if (version >= 9 && uint64_t(kSerializedFileHeaderSize) + metadataSize > dataOffset)
    {
        // With 20 header bytes and 1000 bytes of metadata, a data offset of 1020 passes and 1019
        // ends up here. The flag lets callers see that the message has already been logged.
        ReportCorrupted(reader.GetPathName());
        m_ReportedCorrupted = true;
        return false;
    }

    // ParseMetadata reads the version, data offset and endianness from these members, so they must
    // be set before it runs. They keep their values when it fails.
    m_FormatVersion = version;
    m_MetadataSize = metadataSize;
    m_FileSize = fileSize;
    m_DataOffset = dataOffset;
    m_Endianness = endianness;

    // Every byte is read over: no zero fill first.
    dynamic_array<uint8_t> metadata(MemoryLabel::Serialization);
    metadata.resize_uninitialized(static_cast<size_t>(metadataLength));
    ReadThroughCacheBlocks(reader, metadata.data(), static_cast<size_t>(metadataStart), metadata.size());
    if (!ParseMetadata(metadata.data(), metadata.size(), dataEnd))
    {
        ReportCorrupted(reader.GetPathName());
        m_ReportedCorrupted = true;
        return false;
    }
    return true;
}

// Fields are read strictly in file order, and the version decides which are present: leaving out
// one read shifts all that follow. The cursor's failure state is tested after a group of reads,
// before a count from it sizes a container. dataEnd is the limit for object data, relative to the
// file's start offset.
bool SerializedFile::ParseMetadata(const uint8_t* data, size_t size, uint64_t dataEnd)
{
    const uint32_t version = m_FormatVersion;
    MetadataCursor cursor(data, size, m_Endianness != 0);
    const std::string& path = m_Reader->GetPathName();

    if (version >= 7)
        m_EngineVersion = cursor.ReadString();
    if (version >= 8)
    {
        m_TargetPlatform = cursor.ReadInt32();
        if (cursor.Failed())
            return false;
        if (m_TargetPlatform != kSerializedFileBuildTarget)
        {
            ErrorString(FormatString(
                "The file can not be loaded because it was created for another build target that is "
                "not compatible with this platform.\nPlease make sure to build asset bundles using "
                "the build target platform that it is used by.\nFile's Build target is: %d\n",
                m_TargetPlatform));
            return false;
        }
    }
    // A nonzero word is reported but does not stop the parse. It also switches off the engine
    // version check further down.
    const uint32_t typeTreeWord = cursor.ReadUInt32();
    if (typeTreeWord != 0)
        ErrorString(
            "Serialized file contains typetrees but the target can't use them. Will ignore typetrees.");
    // Below version 7 the short circuit skips the read, because the word is not in the data.
    const bool widePathIDs = version >= 7 && cursor.ReadUInt32() != 0;

    const int32_t objectCount = cursor.ReadInt32();
    const size_t recordSize = widePathIDs ? 24 : 20;
    // The count comes from the file, so it is held against the bytes left before anything is
    // reserved: 1000 records of 20 bytes need 20000 bytes. Without this a damaged count could ask
    // for gigabytes. A count of zero or less gives an empty table.
    if (cursor.Failed() ||
        (objectCount > 0 && static_cast<uint64_t>(objectCount) * recordSize > cursor.BytesLeft()))
        return false;
    // TakeSpareTable expects an empty table, and this vector may be the one it leaves in the slot.
    m_Objects.clear();
    TakeSpareTable(m_Objects, objectCount > 0 ? static_cast<size_t>(objectCount) : 0);
    m_Objects.clear();
    // Does nothing if the spare table already has the room. Otherwise it allocates once, so the
    // appends below never move the entries.
    m_Objects.reserve(objectCount > 0 ? static_cast<size_t>(objectCount) : 0);
    // Every record fits (checked above): they are decoded in place.
    const uint8_t* records =
        cursor.TakeSpan(objectCount > 0 ? static_cast<size_t>(objectCount) * recordSize : 0);
    for (int32_t i = 0; i < objectCount; ++i)
    {
        const uint8_t* record = records + static_cast<size_t>(i) * recordSize;
        SerializedObjectEntry entry;
        if (widePathIDs)
        {
            // A wide ID is two 32-bit words, of which the low one is used. ID 7 is stored as 7, 0
            // in little-endian order and as 0, 7 in big-endian order, so the byte order decides
            // which word to take.
            const uint32_t first = cursor.DecodeUInt32(record);
            const uint32_t second = cursor.DecodeUInt32(record + 4);
            entry.pathID = static_cast<int32_t>(cursor.IsBigEndian() ? second : first);
            record += 8;
        }
        else
        {
            entry.pathID = static_cast<int32_t>(cursor.DecodeUInt32(record));
            record += 4;
        }
        // After the path ID both record forms share 16 bytes: start, size and type ID of 4 bytes
        // each, then class ID and destroyed flag of 2 each. That makes 20 or 24 in all. The stored
        // start counts from the data offset: 64 with a data offset of 4096 becomes 4160.
        const int64_t byteStart = int64_t(cursor.DecodeUInt32(record)) + m_DataOffset;
        const uint32_t byteSize = cursor.DecodeUInt32(record + 4);
        entry.typeID = static_cast<int32_t>(cursor.DecodeUInt32(record + 8));
        entry.classID = static_cast<int16_t>(cursor.DecodeUInt16(record + 12));
        entry.destroyed = cursor.DecodeUInt16(record + 14);
        // Offsets count as signed 32-bit values; the sum is checked in 64 bits.
        if (byteStart > INT32_MAX || byteSize > uint32_t(INT32_MAX) ||
            uint64_t(byteStart) + byteSize > dataEnd)
            return false;
        // Lookups rely on strictly ascending, positive, bounded path IDs.
        if (entry.pathID <= 0 || entry.pathID > kMaxSerializedPathID ||
            (!m_Objects.empty() && entry.pathID <= m_Objects.back().pathID))
            return false;
        entry.byteStart = static_cast<uint32_t>(byteStart);
        entry.byteSize = byteSize;
        // Both ID fields turn 1012 into 1011, so code that uses the table never meets 1012 from a
        // file.
        if (entry.typeID == 1012)
            entry.typeID = 1011;
        if (entry.classID == 1012)
            entry.classID = 1011;
        m_Objects.push_back(entry);
    }

    // Only a file that has objects, carries no type trees and is not a builtin resource file must
    // match the engine version. An empty file opens with any version string.
    if (!m_Objects.empty() && typeTreeWord == 0 && (m_Options & kTransferBuiltinResourceFile) == 0 &&
        !IsAcceptedEngineVersion(m_EngineVersion))
    {
        ErrorString(FormatString(
            "Invalid serialized file version. File: \"%s\". Expected version: %s. Actual version: %s.",
            path.c_str(), kSerializedFileEngineVersion, m_EngineVersion.c_str()));
        return false;
    }

    const int32_t externalCount = cursor.ReadInt32();
    // The smallest external has empty strings, each just a terminator. That is 1 + 16 for the GUID
    // + 4 for the type + 1 = 22 bytes from version 6, 21 without the first string, and 1 when only
    // the path is stored. As with the objects, this bounds the count before the resize.
    const size_t minimumExternalSize = version >= 6 ? 22 : version >= 5 ? 21 : 1;
    if (cursor.Failed() || (externalCount > 0 &&
                            static_cast<uint64_t>(externalCount) * minimumExternalSize > cursor.BytesLeft()))
        return false;
    m_Externals.clear();
    m_Externals.resize(externalCount > 0 ? static_cast<size_t>(externalCount) : 0);
    for (ExternalReference& external : m_Externals)
    {
        // The value is not kept, but the string must be consumed so that the GUID is read from the
        // right position.
        if (version >= 6)
            cursor.ReadString();
        if (version >= 5)
        {
            for (uint32_t& word : external.guid)
                word = cursor.ReadUInt32();
            external.type = cursor.ReadInt32();
        }
        external.pathName = cursor.ReadString();
        if (cursor.Failed())
            return false;
    }
    // The trailing string is read only so that metadata cut off before its end is refused.
    if (version >= 5)
        cursor.ReadString();
    if (cursor.Failed())
        return false;

    // Objects of a big-endian file cannot be read by this player: refuse the file rather
    // than hand out objects that were never filled in.
    if (m_Endianness != 0 && !m_Objects.empty())
    {
        ErrorString(FormatString(
            "The file '%s' has big-endian metadata; this player cannot read its objects.", path.c_str()));
        return false;
    }
    return true;
}

// Gives the first entry whose path ID is not below pathID, or the end. With IDs 2, 5 and 9, asking
// for 6 gives the entry of 9, which is also where 6 would have to be inserted. Callers must
// compare the ID themselves.
std::vector<SerializedObjectEntry>::iterator SerializedFile::LowerBound(int32_t pathID)
{
    return std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                            [](const SerializedObjectEntry& entry, int32_t id) { return entry.pathID < id; });
}

std::vector<SerializedObjectEntry>::const_iterator SerializedFile::LowerBound(int32_t pathID) const
{
    return std::lower_bound(m_Objects.begin(), m_Objects.end(), pathID,
                            [](const SerializedObjectEntry& entry, int32_t id) { return entry.pathID < id; });
}

// Though const, a successful lookup writes m_NextEntryHint, so concurrent lookups depend on the
// caller's lock. A miss leaves the hint as it was.
const SerializedObjectEntry* SerializedFile::FindEntryAfterMiss(int32_t pathID) const
{
    // An object may be looked up more than once (produced, then read): the last one found is
    // tried next. Path IDs ascend strictly, so an entry with the ID is the one the bisection
    // would find.
    const size_t next = m_NextEntryHint;
    if (next != 0 && next <= m_Objects.size() && m_Objects[next - 1].pathID == pathID)
        return &m_Objects[next - 1];
    auto it = LowerBound(pathID);
    if (it == m_Objects.end() || it->pathID != pathID)
        return nullptr;
    m_NextEntryHint = static_cast<size_t>(it - m_Objects.begin()) + 1;
    return &*it;
}

bool SerializedFile::IsAvailable(int32_t pathID) const
{
    const SerializedObjectEntry* entry = FindEntry(pathID);
    return entry != nullptr && entry->destroyed == 0;
}

int16_t SerializedFile::GetClassIDOfObject(int32_t pathID) const
{
    const SerializedObjectEntry* entry = FindEntry(pathID);
    Assert(entry != nullptr);
    // Where execution goes on after the assertion, a missing entry gives -1 rather than a null
    // dereference.
    return entry != nullptr ? entry->classID : int16_t(-1);
}

bool SerializedFile::MarkObjectDestroyed(int32_t pathID)
{
    // Set on both paths, since an unknown ID changes the table too.
    m_Dirty = true;
    auto it = LowerBound(pathID);
    if (it != m_Objects.end() && it->pathID == pathID)
    {
        it->destroyed = 1;
        return true;
    }
    // The new entry only records the destruction: its other fields stay zero, and readers stop at
    // the destroyed flag before using them.
    SerializedObjectEntry entry;
    entry.pathID = pathID;
    entry.destroyed = 1;
    // Inserting at the lower bound keeps the path IDs strictly ascending, as the bisection needs.
    // It may move the entries, so pointers obtained from FindEntry must not be used afterwards.
    m_Objects.insert(it, entry);
    return false;
}

ResourceImageGroup SerializedFile::GetResourceImageGroup() const
{
    // These are borrowed pointers. The file keeps ownership, so the group must not outlive it.
    ResourceImageGroup group;
    for (int i = 0; i < kResourceImageCount; ++i)
        group.images[i] = m_Images[i].get();
    return group;
}

Object* SerializedFile::ProduceObjectToRead(int32_t pathID, int32_t instanceID, int creationMode)
{
    const SerializedObjectEntry* entry = FindEntry(pathID);
    if (entry == nullptr || entry->destroyed != 0)
        return nullptr;
    return ProduceObjectToRead(*entry, instanceID, creationMode);
}

Object* SerializedFile::ProduceObjectToRead(const SerializedObjectEntry& entry, int32_t instanceID,
                                            int creationMode)
{
    Object* object = ProduceObject(entry.classID, instanceID, MemoryLabel::BaseObject,
                                   static_cast<ObjectCreationMode>(creationMode));
    if (object == nullptr)
        ReportUnproducedClass(entry.classID);
    return object;
}

void SerializedFile::ReadObject(int32_t pathID, int32_t instanceID, int creationMode, bool persistent,
                                Object*& object)
{
    const SerializedObjectEntry* entry = FindEntry(pathID);
    if (entry == nullptr || entry->destroyed != 0)
        return;
    // An object passed in is filled in place. A new one is stored in the caller's reference before
    // its fields are read, so the caller's pointer is already set while the read runs.
    if (object == nullptr)
        object = ProduceObjectToRead(*entry, instanceID, creationMode);
    if (object != nullptr)
        ReadObject(*entry, creationMode, persistent, *object);
}

void SerializedFile::ReadObject(const SerializedObjectEntry& entry, int creationMode, bool persistent,
                                Object& object)
{
    // Set before the fields are read, so the object's own read code already sees it.
    object.SetPersistentFlag(persistent);

    // Big-endian files are refused when opened; their objects never get here.
    if (m_Endianness == 0)
    {
        uint32_t flags = m_Options | kTransferConvertReferences;
        if (creationMode == kCreateObjectFromNonMainThread)
            flags |= kTransferOnLoadingThread;
        // byteStart already includes the data offset, so only the file's start offset is added:
        // 1000 + 4160 = 5160.
        const size_t start = size_t(m_StartOffset) + entry.byteStart;
        // An object's read can lead back here for another object of this file. Moving the shared
        // stream at that point would lose the outer read's place, so the nested read takes the
        // other branch.
        if (!m_SerializerInUse)
        {
            // Also when the object's read throws: the next read finds the serializer free and
            // no block locked.
            struct InUse
            {
                SerializedFile& file;
                explicit InUse(SerializedFile& owner) : file(owner) { file.m_SerializerInUse = true; }
                ~InUse()
                {
                    file.m_Serializer.GetStream().ReleaseBlock();
                    file.m_SerializerInUse = false;
                }
                InUse(const InUse&) = delete;
                InUse& operator=(const InUse&) = delete;
            } inUse(*this);
            m_Serializer.SetFlags(flags);
            BlockStreamReader& stream = m_Serializer.GetStream();
            // InitReadNext gets no reader, so it depends on an earlier OpenStream having supplied
            // one.
            if (m_SerializerReady)
                stream.InitReadNext(start, entry.byteSize);
            else
            {
                OpenStream(stream, start, entry.byteSize);
                // Set only after the setup has returned. If that throws, the next read starts with
                // a full setup again.
                m_SerializerReady = true;
            }
            ReadFields(m_Serializer, entry, start, object);
        }
        else
        {
            BinaryReadSerializer nested(flags);
            OpenStream(nested.GetStream(), start, entry.byteSize);
            ReadFields(nested, entry, start, object);
        }
    }
    // Applied after the fields are read, so hide flags that came from the file cannot replace
    // these.
    if ((m_Options & kTransferBuiltinResourceFile) != 0)
        object.SetHideFlags(kHideInHierarchy | kHideInspector | kDontSave | kNotEditable);
}

void SerializedFile::OpenStream(BlockStreamReader& stream, size_t start, size_t size)
{
    stream.InitRead(*m_Reader, start, size, size_t(m_StartOffset));
    stream.SetImageGroup(GetResourceImageGroup());
}

size_t SerializedFile::GetAverageObjectBytes() const
{
    // Zero means not worked out yet. The walk stores at least 1, even for a file without live
    // objects, so the table is not walked again for this.
    if (m_AverageObjectBytes == 0)
        WalkLiveObjects(nullptr, true);
    return m_AverageObjectBytes;
}

void SerializedFile::GetLiveObjectIDs(std::vector<int32_t>& pathIDs) const
{
    WalkLiveObjects(&pathIDs, false);
}

void SerializedFile::GetLiveObjectIDsAndAverageBytes(std::vector<int32_t>& pathIDs) const
{
    // The IDs are gathered on each call, but the average only while none is stored.
    WalkLiveObjects(&pathIDs, m_AverageObjectBytes == 0);
}

void SerializedFile::WalkLiveObjects(std::vector<int32_t>* pathIDs, bool average) const
{
    // Entries come in runs of one class: one registry lookup per run.
    int lastClassID = -1;
    const ClassRecord* record = nullptr;
    bool produced = false;
    uint64_t bytes = 0;
    uint64_t count = 0;
    for (const SerializedObjectEntry& entry : m_Objects)
    {
        if (entry.destroyed != 0)
            continue;
        // Entries that are not sorted by class still get the right answer, just with more lookups.
        // A leading class ID of -1 equals the starting value and counts as not produced without a
        // lookup.
        if (entry.classID != lastClassID)
        {
            lastClassID = entry.classID;
            record = FindClassRecord(entry.classID);
            produced = record != nullptr && record->factory != nullptr;
        }
        if (!produced)
            continue;
        // IDs are appended, so whatever the caller's vector already holds stays in front.
        if (pathIDs != nullptr)
            pathIDs->push_back(entry.pathID);
        if (average)
        {
            constexpr uint64_t kHeader = 16;
            // A class of 100 bytes with 40 bytes of data counts as 16 + 112 + 16 + 40 = 184, the
            // class size being rounded up to a multiple of 16. Data is capped at the arena's
            // largest block, so one huge object does not distort the average.
            bytes += kHeader + ((static_cast<uint64_t>(record->size) + 15) & ~uint64_t(15)) + kHeader +
                     std::min<uint64_t>(entry.byteSize, MemoryArena::kMaxBlockBytes);
            ++count;
        }
    }
    // The fallback of 1 avoids a division by zero and keeps the result apart from the "not worked
    // out" value.
    if (average)
        m_AverageObjectBytes = count != 0 ? static_cast<size_t>(bytes / count) : 1;
}

#pragma once

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/ResourceImage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class Object;

// The in-memory record of one object of a serialized file. 20 bytes.
struct SerializedObjectEntry
{
    int32_t pathID = 0;
    uint32_t byteStart = 0; // relative to the file's start offset, data offset included
    uint32_t byteSize = 0;
    int32_t typeID = 0;
    int16_t classID = 0;
    uint16_t destroyed = 0;
};
static_assert(sizeof(SerializedObjectEntry) == 20);

// A file this file's references point into; its position in the list plus one is its file ID.
struct ExternalReference
{
    std::string pathName;
    int32_t type = 0;
    uint32_t guid[4] = {0, 0, 0, 0};
};

// The largest path ID a file may use: keeps preallocated instance-ID ranges (first + 2 x path
// ID) far from overflow.
constexpr int32_t kMaxSerializedPathID = 1 << 24;

// One opened serialized file:
//
//   header (20 bytes, big-endian)   metadata size | file size | version | data offset |
//                                    endianness byte | 3 reserved bytes
//   version 9: metadata at 20, objects from the data offset to the file size
//   versions below 9: objects from 0, metadata at the end (endianness byte first)
//   metadata: engine version, target, type-tree word, wide path IDs, object records,
//             externals, trailing string
//
// It validates header and metadata, keeps the object table (sorted by path ID, strictly) and
// the externals, and reads one object at a time. It never writes. No lock of its own: the
// persistent manager calls it under its main lock.
class SerializedFile
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::Serialization)

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Takes ownership of the images (any may be null) whatever the result.
    bool InitializeFromFile(const std::string& path,
                            std::unique_ptr<ResourceImage> images[kResourceImageCount], size_t cacheBlockSize,
                            size_t cacheBlockCount, uint32_t options, uint32_t startOffset);
    // The blocks (102400 bytes each, the last may be shorter) stay the caller's and must
    // outlive the file.
    bool InitializeFromMemory(const std::string& path, uint8_t* const* blocks, size_t length,
                              uint32_t options, uint32_t startOffset);

    // Reads the object with this path ID: produces it (class registry, label "BaseObject",
    // the creation mode) unless one is passed in, sets its persistent flag as asked and lets it
    // read its fields. Nothing happens for a missing or destroyed entry; an object whose class
    // cannot be produced is skipped with a message. The caller has pushed this file on the
    // persistent manager's active-file stack.
    void ReadObject(int32_t pathID, int32_t instanceID, int creationMode, bool persistent, Object*& object);
    // The object ReadObject would produce for the entry, not read yet: null (with the same
    // message) where ReadObject would make none.
    Object* ProduceObjectToRead(int32_t pathID, int32_t instanceID, int creationMode);
    // Both steps for an entry FindEntry returned (not destroyed), looked up once for the two.
    Object* ProduceObjectToRead(const SerializedObjectEntry& entry, int32_t instanceID, int creationMode);
    void ReadObject(const SerializedObjectEntry& entry, int creationMode, bool persistent, Object& object);
    // In table order: entries not destroyed whose class is registered with a factory.
    void GetLiveObjectIDs(std::vector<int32_t>& pathIDs) const;
    // About how many bytes of small blocks reading one of those objects allocates: its class's
    // size and its data up to the size of a small array, with their headers. Worked out once
    // from the object table.
    size_t GetAverageObjectBytes() const;
    // GetLiveObjectIDs, working out GetAverageObjectBytes in the same pass over the table (a
    // whole file about to be read).
    void GetLiveObjectIDsAndAverageBytes(std::vector<int32_t>& pathIDs) const;

    bool IsAvailable(int32_t pathID) const;
    // The entry must exist.
    int16_t GetClassIDOfObject(int32_t pathID) const;
    int32_t GetHighestID() const { return m_Objects.empty() ? 0 : m_Objects.back().pathID; }
    // Marks an entry destroyed; false (after inserting a destroyed entry in order) when the
    // file has no such entry.
    bool MarkObjectDestroyed(int32_t pathID);

    // A closed file's object table is kept for the next file opened with as many objects
    // (the largest one, 256 KB or more). This gives it back.
    static void ReleaseSpareObjectTable();
    // Entries the kept table holds room for; 0 when none is kept.
    static size_t GetSpareObjectTableCapacity();

    const SerializedObjectEntry* FindEntry(int32_t pathID) const
    {
        // Whole files are read in table order: the entry after the last one found first.
        const size_t next = m_NextEntryHint;
        if (next < m_Objects.size() && m_Objects[next].pathID == pathID)
        {
            m_NextEntryHint = next + 1;
            return &m_Objects[next];
        }
        return FindEntryAfterMiss(pathID);
    }
    const std::vector<SerializedObjectEntry>& GetObjects() const { return m_Objects; }
    size_t GetExternalCount() const { return m_Externals.size(); }
    const ExternalReference& GetExternal(size_t index) const { return m_Externals[index]; }
    // New externals appended when a write names a file this one does not reference yet.
    void AddExternal(const ExternalReference& external) { m_Externals.push_back(external); }

    uint32_t GetOptions() const { return m_Options; }
    // Whether a failed open already logged the file as corrupted.
    bool HasReportedCorruption() const { return m_ReportedCorrupted; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }
    uint32_t GetFormatVersion() const { return m_FormatVersion; }
    uint32_t GetDataOffset() const { return m_DataOffset; }
    uint32_t GetFileSize() const { return m_FileSize; }
    uint32_t GetMetadataSize() const { return m_MetadataSize; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    bool IsBigEndian() const { return m_Endianness != 0; }
    bool IsDirty() const { return m_Dirty; }
    bool IsMemoryBacked() const { return m_MemoryBacked; }
    uint32_t GetStartOffset() const { return m_StartOffset; }
    CacheReaderBase* GetCacheReader() const { return m_Reader.get(); }
    ResourceImageGroup GetResourceImageGroup() const;

  private:
    std::vector<SerializedObjectEntry>::iterator LowerBound(int32_t pathID);
    std::vector<SerializedObjectEntry>::const_iterator LowerBound(int32_t pathID) const;
    bool Open(uint32_t options);
    bool ReadHeader();
    bool ParseMetadata(const uint8_t* data, size_t size, uint64_t dataEnd);
    // Sets stream up on this file's bytes [start, start + size), with its resource images.
    void OpenStream(BlockStreamReader& stream, size_t start, size_t size);
    // FindEntry where the entry after the last one found is not the one.
    const SerializedObjectEntry* FindEntryAfterMiss(int32_t pathID) const;
    // Appends the live IDs (pathIDs not null) and works out the average (average set).
    void WalkLiveObjects(std::vector<int32_t>* pathIDs, bool average) const;

    uint32_t m_StartOffset = 0;
    std::vector<SerializedObjectEntry> m_Objects;
    uint8_t m_Endianness = 0;
    bool m_Dirty = false;
    bool m_MemoryBacked = false;
    bool m_ReportedCorrupted = false;
    uint32_t m_Options = 0;
    int32_t m_TargetPlatform = -2;
    std::deque<ExternalReference> m_Externals;
    std::unique_ptr<CacheReaderBase> m_Reader;
    std::unique_ptr<ResourceImage> m_Images[kResourceImageCount];
    // Objects are read with one serializer, kept from one to the next so that its stream finds
    // the next object in the block it read the last from. A read nested in one (a reference into
    // this file followed mid-read) gets a serializer of its own. After m_Reader: it goes first.
    BinaryReadSerializer m_Serializer{0};
    bool m_SerializerInUse = false;
    // Whether its stream was set up on m_Reader.
    bool m_SerializerReady = false;
    mutable size_t m_AverageObjectBytes = 0;
    mutable size_t m_NextEntryHint = 0;

    // What the header and metadata said, for tools and messages.
    uint32_t m_FormatVersion = 0;
    uint32_t m_MetadataSize = 0;
    uint32_t m_FileSize = 0;
    uint32_t m_DataOffset = 0;
    std::string m_EngineVersion;
};

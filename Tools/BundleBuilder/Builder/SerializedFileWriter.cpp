/*
 * Turns a set of objects into the bytes of one serialized file in memory. The objects are sorted
 * and checked, then placed relative to the start of the data, because the metadata records those
 * places while its own length decides where the data begins. The metadata grows in a separate
 * buffer, and the output is sized and filled once the total is known. A failure returns before the
 * output buffer is touched.
 */
#include "Tools/BundleBuilder/Builder/SerializedFileWriter.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kDataOffsetAlignment = 32;
constexpr size_t kObjectAlignment = 8;

// Smallest multiple of alignment that is not below value: with 8, 13 becomes 20 / 8 * 8 = 16,
// while 16 stays 16. The alignment must not be zero.
size_t RoundUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

void PutLittle32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutLittle16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Writes in place instead of appending, because the header is filled in after the buffer has its
// final size. Four bytes must exist at the given address.
void PutBig32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
} // namespace

bool WriteSerializedFile(const SerializedFileContents& contents, std::vector<uint8_t>& out,
                         std::string& error)
{
    std::vector<const SerializedFileWriterObject*> objects;
    for (const SerializedFileWriterObject& object : contents.objects)
        objects.push_back(&object);
    // Besides giving the table its order, sorting puts equal path IDs next to each other, so the
    // loop below finds duplicates by looking at one neighbour.
    std::sort(objects.begin(), objects.end(),
              [](const SerializedFileWriterObject* a, const SerializedFileWriterObject* b)
              { return a->pathID < b->pathID; });
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const int32_t pathID = objects[i]->pathID;
        if (pathID <= 0 || pathID > kMaxSerializedPathID)
        {
            error = "path ID " + std::to_string(pathID) + " is outside 1.." +
                    std::to_string(kMaxSerializedPathID);
            return false;
        }
        if (i > 0 && objects[i - 1]->pathID == pathID)
        {
            error = "path ID " + std::to_string(pathID) + " is used twice";
            return false;
        }
    }

    // Object placement relative to the data offset.
    std::vector<size_t> starts;
    size_t dataSize = 0;
    for (const SerializedFileWriterObject* object : objects)
    {
        // Padding goes before an object, never after the last: sizes 5 and 12 give starts 0 and 8
        // and a data size of 20.
        dataSize = RoundUp(dataSize, kObjectAlignment);
        starts.push_back(dataSize);
        dataSize += object->bytes.size();
    }

    std::vector<uint8_t> metadata;
    PutString(metadata, contents.engineVersion);
    PutLittle32(metadata, static_cast<uint32_t>(contents.targetPlatform));
    PutLittle32(metadata, 0); // no type trees
    PutLittle32(metadata, 0); // 4-byte path IDs
    PutLittle32(metadata, static_cast<uint32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const SerializedFileWriterObject& object = *objects[i];
        PutLittle32(metadata, static_cast<uint32_t>(object.pathID));
        PutLittle32(metadata, static_cast<uint32_t>(starts[i]));
        PutLittle32(metadata, static_cast<uint32_t>(object.bytes.size()));
        PutLittle32(metadata, static_cast<uint32_t>(object.typeID));
        PutLittle16(metadata, static_cast<uint16_t>(object.classID));
        PutLittle16(metadata, 0);
    }
    PutLittle32(metadata, static_cast<uint32_t>(contents.externals.size()));
    for (const ExternalReference& external : contents.externals)
    {
        PutString(metadata, "");
        for (uint32_t word : external.guid)
            PutLittle32(metadata, word);
        PutLittle32(metadata, static_cast<uint32_t>(external.type));
        PutString(metadata, external.pathName);
    }
    PutString(metadata, "");

    const size_t dataOffset = RoundUp(kSerializedFileHeaderSize + metadata.size(), kDataOffsetAlignment);
    const size_t fileSize = dataOffset + dataSize;
    // Also covers the starts and sizes already narrowed to 32 bits in the metadata, since none of
    // them exceeds the file size.
    if (fileSize > INT32_MAX)
    {
        error = "the file would be larger than 2 GB";
        return false;
    }
    // The zero fill supplies the padding before the data and between objects, which nothing writes
    // later.
    out.assign(fileSize, 0);
    PutBig32(out.data() + 0, static_cast<uint32_t>(metadata.size()));
    PutBig32(out.data() + 4, static_cast<uint32_t>(fileSize));
    PutBig32(out.data() + 8, kCurrentSerializedFileVersion);
    PutBig32(out.data() + 12, static_cast<uint32_t>(dataOffset));
    out[16] = 0; // little-endian metadata
    std::memcpy(out.data() + kSerializedFileHeaderSize, metadata.data(), metadata.size());
    // An empty object keeps its table record but has no bytes to copy, and its data pointer may be
    // null.
    for (size_t i = 0; i < objects.size(); ++i)
        if (!objects[i]->bytes.empty())
            std::memcpy(out.data() + dataOffset + starts[i], objects[i]->bytes.data(),
                        objects[i]->bytes.size());
    return true;
}

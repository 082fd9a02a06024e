/*
 * Stateless helpers around hex and log text, memory-file blocks and the engine's object factory;
 * an object made here for its type tree is unloaded before the call returns.
 */
#include "Tools/BundleBuilder/Builder/FileTextSupport.h"

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFileFormat.h"

std::string ToHex(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        // High half first: 0x3c becomes "3c".
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 15]);
    }
    return text;
}

std::string JoinMessages(const LogCapture& log)
{
    std::string text;
    for (const LogCapture::Entry& entry : log.Entries())
        text += (text.empty() ? "" : "; ") + entry.message;
    return text;
}

std::vector<uint8_t*> BlocksOf(std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t*> blocks;
    // One pointer into the caller's vector per kMemoryFileBlockSize bytes: two and a half blocks
    // give three pointers, the last block being short. Resizing the vector can leave them
    // dangling.
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    // Empty input still yields one entry, so the block list is never empty.
    if (blocks.empty())
        blocks.push_back(bytes.data());
    return blocks;
}

bool TypeTreeOfClass(int classID, TypeTree& tree, bool* instanceDependent)
{
    const ClassRecord* record = FindClassRecord(classID);
    if (record == nullptr || record->factory == nullptr || record->isAbstract)
        return false;
    Object* object = ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    BuildObjectTypeTree(*object, tree, 0);
    // Written only on success, so callers give their flag a starting value.
    if (instanceDependent != nullptr)
        *instanceDependent = object->IsTypeTreeInstanceDependent();
    UnloadObject(object);
    return true;
}

void UnloadObjectsOfFile(PersistentManager& manager, const std::string& path,
                         const std::vector<int32_t>& pathIDs)
{
    // An object that is not in memory looks up as null and is skipped.
    for (int32_t pathID : pathIDs)
        if (Object* object = Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, pathID)))
            UnloadObject(object);
}

#pragma once

#include "Tools/BundleBuilder/Builder/SerializedFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;
class PersistentManager;

struct ObjectToWrite
{
    int32_t pathID;
    Object* object;
};

// Serializes objects into the contents of the file at path with the engine's own write
// serializer, references converted to (file ID, path ID) relative to that file through the
// persistent manager. Files the references reach become the file's externals, in the order
// the manager numbers them. Existing objects of contents are kept; its externals replaced.
bool SerializeObjectsForFile(PersistentManager& manager, const std::string& path,
                             const std::vector<ObjectToWrite>& objects, SerializedFileContents& contents,
                             std::string& error);

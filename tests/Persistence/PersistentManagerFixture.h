#pragma once

#include "Runtime/Objects/EditorExtension.h"
#include "tests/Persistence/SerializeTestClasses.h"
#include "tests/Persistence/SerializeTestSupport.h"
#include "tests/Support/PersistentFolderTest.h"

#include <string>
#include <vector>

// The persistence tests' fixture: every object of the test classes (EditorExtension and below)
// is unloaded at the end.
class PersistentManagerTest : public PersistentFolderTest
{
  protected:
    PersistentManagerTest() : PersistentFolderTest(EditorExtension::kClassID) {}

    SerializeTestAsset* NewAsset(const std::string& name, int32_t value = 0)
    {
        SerializeTestAsset* asset = CreateObjectFromCode<SerializeTestAsset>();
        asset->m_Name = name;
        asset->m_Value = value;
        return asset;
    }

    // Writes the objects as the file at the relative path, with the engine's write serializer.
    std::vector<uint8_t> WriteFile(const std::string& path, const std::vector<ObjectToWrite>& objects)
    {
        std::vector<uint8_t> bytes;
        SerializeFile(path, objects, bytes);
        return bytes;
    }

    void WriteRawFile(const std::string& path, const SerializedFileContents& contents)
    {
        std::vector<uint8_t> bytes = BuildFileBytes(contents);
        m_Folder.WriteFile(path, std::string(bytes.begin(), bytes.end()));
    }

    template <class T> T* Load(int32_t instanceID)
    {
        return static_cast<T*>(Manager().LoadObjectFromFile(instanceID));
    }
};

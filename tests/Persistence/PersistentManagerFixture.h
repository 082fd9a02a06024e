#pragma once

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/EngineObjectWriter.h"
#include "tests/Core/Files/TempFolder.h"
#include "tests/Persistence/SerializeTestClasses.h"
#include "tests/Persistence/SerializeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A fresh persistent manager over a temporary data folder. Every object of the test classes
// is deleted at the end, so instance IDs of one test never meet those of the next.
class PersistentManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetDataFolderPath(m_Folder.Path());
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
    }

    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(EditorExtension::kClassID, &objects, false);
        for (Object* object : objects)
            UnloadObject(object);
        m_Manager.reset();
        ClearDataFolderPath();
    }

    PersistentManager& Manager() { return *m_Manager; }

    SerializeTestAsset* NewAsset(const std::string& name, int32_t value = 0)
    {
        SerializeTestAsset* asset = CreateObjectFromCode<SerializeTestAsset>();
        asset->m_Name = name;
        asset->m_Value = value;
        return asset;
    }

    int32_t IDOf(const std::string& path, int32_t localID)
    {
        return Manager().PathAndLocalIDToInstanceID(path, localID);
    }

    // Writes the objects as the file at the relative path, with the engine's write serializer.
    std::vector<uint8_t> WriteFile(const std::string& path, const std::vector<ObjectToWrite>& objects)
    {
        SerializedFileContents contents;
        std::string error;
        EXPECT_TRUE(SerializeObjectsForFile(Manager(), path, objects, contents, error)) << error;
        std::vector<uint8_t> bytes = BuildFileBytes(contents);
        m_Folder.WriteFile(path, std::string(bytes.begin(), bytes.end()));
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

    TempFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

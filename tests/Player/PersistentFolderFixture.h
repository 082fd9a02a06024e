/*
 * Gives each test its own temporary data folder and persistent manager, and a way to turn live
 * objects into a file in that folder. SetUp sets the data folder path before it makes the manager;
 * TearDown unloads the objects, then drops the manager, then clears the path.
 */
#pragma once

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/EngineObjectWriter.h"
#include "tests/Core/Files/TempFolder.h"
#include "tests/Persistence/SerializeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A fresh persistent manager over a temporary data folder; every object left is unloaded at
// the end.
class PersistentFolderTest : public ::testing::Test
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
        // The pointers are gathered first, so that unloading does not run in the middle of the
        // search.
        Object::FindAllDerivedObjectPointers(Object::kClassID, &objects, false);
        for (Object* object : objects)
            UnloadObject(object);
        m_Manager.reset();
        ClearDataFolderPath();
    }

    PersistentManager& Manager() { return *m_Manager; }
    int32_t IDOf(const std::string& path, int32_t localID)
    {
        return Manager().PathAndLocalIDToInstanceID(path, localID);
    }

    // Writes the objects as the file at the relative path, then deletes them from memory.
    void WriteFileAndForget(const std::string& path, const std::vector<ObjectToWrite>& objects)
    {
        SerializedFileContents contents;
        std::string error;
        // A failure here leaves only this helper: nothing is written or deleted, and the calling
        // test carries on.
        ASSERT_TRUE(SerializeObjectsForFile(Manager(), path, objects, contents, error)) << error;
        std::vector<uint8_t> bytes = BuildFileBytes(contents);
        m_Folder.WriteFile(path, std::string(bytes.begin(), bytes.end()));
        for (const ObjectToWrite& entry : objects)
            DeleteObjectAndUnpersist(entry.object);
    }

    // Declared before the manager, so the folder is destroyed after it.
    TempFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

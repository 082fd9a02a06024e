#pragma once
// A fresh persistent manager over a temporary data folder, for the tests that read and write
// serialized files (persistence and player tests). At the end every loaded object derived from
// the class given at construction is unloaded, so instance IDs of one test never meet those of
// the next.
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/EngineObjectWriter.h"
#include "Tools/BundleBuilder/Builder/SerializedFileWriter.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Bytes of a serialized file as the builder lays it out.
inline std::vector<uint8_t> BuildFileBytes(const SerializedFileContents& contents)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(WriteSerializedFile(contents, bytes, error)) << error;
    return bytes;
}

class PersistentFolderTest : public ::testing::Test
{
  protected:
    explicit PersistentFolderTest(int unloadedClassID = Object::kClassID) : m_UnloadedClassID(unloadedClassID)
    {
    }

    void SetUp() override
    {
        SetDataFolderPath(m_Folder.Path());
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
    }
    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(m_UnloadedClassID, &objects, false);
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

    // The objects as the file at the relative path, serialized with the engine's write
    // serializer; false, with the error as a test failure, when they could not be.
    bool SerializeFile(const std::string& path, const std::vector<ObjectToWrite>& objects,
                       std::vector<uint8_t>& bytes)
    {
        SerializedFileContents contents;
        std::string error;
        const bool serialized = SerializeObjectsForFile(Manager(), path, objects, contents, error);
        EXPECT_TRUE(serialized) << error;
        bytes = BuildFileBytes(contents);
        m_Folder.WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return serialized;
    }

    TempFolder m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;

  private:
    int m_UnloadedClassID;
};

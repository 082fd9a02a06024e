#pragma once
// A fresh persistent manager for each test of the data tools; the objects the test read are
// unloaded at its end (the scripting manager stays).
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ToolBundleTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_Manager = std::make_unique<PathNamePersistentManager>(2); }

    void TearDown() override
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(EditorExtension::kClassID, &objects, false);
        for (Object* object : objects)
            if (!object->IsDerivedFrom(kGameManagerClassID))
                UnloadObject(object);
        m_Manager.reset();
        ClearDataFolderPath();
    }

    PersistentManager& Manager() { return *m_Manager; }
    int32_t IDOf(const std::string& path, int32_t localID)
    {
        return Manager().PathAndLocalIDToInstanceID(path, localID);
    }

  private:
    std::unique_ptr<PersistentManager> m_Manager;
};

#pragma once
// The player tests' files: the shared persistent-folder fixture, with files whose objects are
// deleted from memory once written.
#include "tests/Support/PersistentFolderTest.h"

#include <string>
#include <vector>

class PlayerFilesTest : public PersistentFolderTest
{
  protected:
    // Writes the objects as the file at the relative path, then deletes them from memory.
    void WriteFileAndForget(const std::string& path, const std::vector<ObjectToWrite>& objects)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(SerializeFile(path, objects, bytes));
        for (const ObjectToWrite& entry : objects)
            DeleteObjectAndUnpersist(entry.object);
    }
};

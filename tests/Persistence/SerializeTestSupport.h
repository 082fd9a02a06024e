/*
 * Builds raw file objects, opens byte vectors as files in memory and overwrites 32-bit words in
 * them, so that tests can change single fields of a file.
 */
#pragma once

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "tests/Support/PersistentFolderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

inline SerializedFileWriterObject MakeRawObject(int32_t pathID, int32_t classID, std::vector<uint8_t> bytes)
{
    SerializedFileWriterObject object;
    object.pathID = pathID;
    object.classID = classID;
    object.typeID = classID;
    object.bytes = std::move(bytes);
    return object;
}

// Opens bytes the way a downloaded file is opened: from memory blocks.
class MemoryFile
{
  public:
    explicit MemoryFile(std::vector<uint8_t> bytes, uint32_t options = 0) : m_Bytes(std::move(bytes))
    {
        for (size_t offset = 0; offset < m_Bytes.size(); offset += kMemoryFileBlockSize)
            m_Blocks.push_back(m_Bytes.data() + offset);
        // An empty vector still gets one entry, so the block list is never empty.
        if (m_Blocks.empty())
            m_Blocks.push_back(m_Bytes.data());
        m_Opened = m_File.InitializeFromMemory("memory", m_Blocks.data(), m_Bytes.size(), options, 0);
    }
    bool Opened() const { return m_Opened; }
    SerializedFile& File() { return m_File; }

  private:
    // The blocks point into this vector, so it must not be resized. Being declared before m_File,
    // it is destroyed after it.
    std::vector<uint8_t> m_Bytes;
    std::vector<uint8_t*> m_Blocks;
    SerializedFile m_File;
    bool m_Opened = false;
};

// Used for the header's words. 105 becomes 0, 0, 0, 105 here and 105, 0, 0, 0 in PutLittle32.
inline void PutBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

inline void PutLittle32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

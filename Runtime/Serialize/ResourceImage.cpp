/*
 * Loads a companion file into one labelled allocation and hands out bounds-checked pointers into
 * it, which stay valid as long as the image lives.
 */
#include "Runtime/Serialize/ResourceImage.h"

#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogAssert.h"

#include "Runtime/Core/Memory/MemoryManager.h"

const char* const kResourceImageExtensions[kResourceImageCount] = {"resG", "res", "resS"};

ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Path(path), m_Streamed(streamed)
{
    if (streamed)
        return;
    const int64_t fileSize = GetFileSize(path);
    // A size of zero or less leaves the image empty without logging an error.
    if (fileSize <= 0)
        return;
    m_Data = static_cast<uint8_t*>(
        AllocateWithLabel(static_cast<size_t>(fileSize), 16, MemoryLabel::Resource, kAllocateOptionMayFail));
    if (m_Data == nullptr)
    {
        ErrorString("Resource image couldn't be loaded completely");
        return;
    }
    PlatformFile file;
    size_t read = 0;
    if (file.Open(path, kFileOpenRead))
    {
        read = file.ReadAt(0, m_Data, static_cast<size_t>(fileSize));
        file.Close();
    }
    // Records the bytes actually read, not the file size, so GetRange refuses the unread tail. If
    // the file cannot be opened, this is 0.
    m_Size = read;
    if (read != static_cast<size_t>(fileSize))
        ErrorString("Resource image couldn't be loaded completely");
}

ResourceImage::~ResourceImage()
{
    FreeWithLabel(m_Data, MemoryLabel::Resource);
}

// With 100 bytes held, offset 90 and size 20 are refused because only 10 remain. A streamed image
// holds no data, so the answer is null for it.
const uint8_t* ResourceImage::GetRange(size_t offset, size_t size) const
{
    // Offsets come from files: checked without overflow.
    if (m_Data == nullptr || offset > m_Size || size > m_Size - offset)
        return nullptr;
    return m_Data + offset;
}

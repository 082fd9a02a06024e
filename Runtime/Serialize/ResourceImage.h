#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A companion file of a serialized file whose bytes large arrays may point into. A streamed
// image ("resS") keeps only its path; any other image holds the whole file in memory. It
// belongs to its serialized file; objects copy what they need out of it.
class ResourceImage
{
  public:
    // Reads the file unless streamed. A short read logs and keeps what was read.
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    const uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }
    bool IsStreamed() const { return m_Streamed; }

    // The bytes [offset, offset + size), or null when they do not lie inside the image.
    const uint8_t* GetRange(size_t offset, size_t size) const;

  private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    std::string m_Path;
    bool m_Streamed = false;
};

// The three images of one serialized file, in this order; any may be null.
enum ResourceImageKind
{
    kResourceImageGPU = 0,    // "resG"
    kResourceImageMain = 1,   // "res"
    kResourceImageStream = 2, // "resS"
    kResourceImageCount = 3,
};

struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

// The file extensions of the three images, by ResourceImageKind.
extern const char* const kResourceImageExtensions[kResourceImageCount];

// Data that stays in the streamed image and is read later by its owner.
struct StreamedResource
{
    uint32_t offset = 0;
    uint32_t size = 0;
    std::string path;
};

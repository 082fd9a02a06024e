/*
 * Records texture uploads, sampling parameters, deletions and clears as plain data that a test can
 * read after the call. Every override also forwards to the base recording device, so the text
 * trace and the base's own bookkeeping go on as usual. The scope class installs such a device for
 * a test and gives access to it, and takes it out again at the end. The lists grow in call order
 * and are not emptied here, so a test that wants a single step compares against the last entry or
 * an earlier count.
 */
#pragma once

// The recording device, which writes the trace of every call, keeping the texture calls'
// arguments and bytes as well, installed for one test.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include <functional>
#include <string>
#include <vector>

// One record serves all three kinds of upload, and values a kind does not have are filled with
// constants: 2D and cube uploads get depth 1, and volumes get 0 for face size and colour space.
struct RecordedTextureUpload
{
    enum Kind
    {
        k2D,
        kCube,
        k3D
    } kind;
    TextureID texture;
    int dimension;
    // A copy of the caller's bytes, so they can be compared after the caller has freed or reused
    // its buffer.
    std::vector<uint8_t> bytes;
    int width, height, depth;
    int format, mipCount;
    uint32_t flags;
    int skipMipLevels;
    int faceDataSize;
    int colorSpace;
};

struct RecordedTextureParams
{
    TextureID texture;
    int dimension, filterMode, wrapMode, anisoLevel;
    bool hasMipMaps;
    int colorSpace;
};

class RecordingTextureDevice : public RecordingGfxDevice
{
  public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace);
        // The pointer must cover dataSize bytes, since that whole range is copied. The usage mode
        // goes to the base device but is not kept in the record.
        uploads.push_back({RecordedTextureUpload::k2D, texture, dimension,
                           std::vector<uint8_t>(data, data + dataSize), width, height, 1, format, mipCount,
                           uploadFlags, skipMipLevels, 0, colorSpace});
        // The hook runs after the record is stored, so it can already look at uploads.back(). An
        // empty function is skipped.
        if (onUpload)
            onUpload();
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override
    {
        RecordingGfxDevice::UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount,
                                              uploadFlags, colorSpace);
        // The call has no dimension argument, so the record gets the fixed value 4. The one side
        // length is stored as both width and height.
        uploads.push_back({RecordedTextureUpload::kCube, texture, 4,
                           std::vector<uint8_t>(data, data + dataSize), size, size, 1, format, mipCount,
                           uploadFlags, 0, faceDataSize, colorSpace});
    }
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override
    {
        RecordingGfxDevice::UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount,
                                            uploadFlags);
        uploads.push_back({RecordedTextureUpload::k3D, texture, 3,
                           std::vector<uint8_t>(data, data + dataSize), width, height, depth, format,
                           mipCount, uploadFlags, 0, 0, 0});
    }
    void SetTextureParams(TextureID texture, int dimension, int filterMode, int wrapMode, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override
    {
        RecordingGfxDevice::SetTextureParams(texture, dimension, filterMode, wrapMode, anisoLevel, hasMipMaps,
                                             colorSpace);
        params.push_back({texture, dimension, filterMode, wrapMode, anisoLevel, hasMipMaps, colorSpace});
    }
    void DeleteTexture(TextureID texture) override
    {
        // The ID is noted before the base device handles the deletion. Deleting the same ID twice
        // gives two entries.
        deleted.push_back(texture);
        RecordingGfxDevice::DeleteTexture(texture);
    }
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override
    {
        RecordingGfxDevice::Clear(clearFlags, color, depth, stencil);
        // Of the colour only the red channel is kept: a clear to {0.8, 0.1, 0.1, 1} is recorded as
        // 0.8.
        clears.push_back({clearFlags, color[0], depth, stencil});
    }

    struct RecordedClear
    {
        uint32_t flags;
        float red, depth;
        int stencil;
    };
    // The trace's lines that start with the text.
    std::vector<std::string> TraceLinesStartingWith(const std::string& start) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : GetTrace())
            if (line.rfind(start, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    std::vector<RecordedTextureUpload> uploads;
    std::vector<RecordedTextureParams> params;
    std::vector<TextureID> deleted;
    std::vector<RecordedClear> clears;
    // Runs inside each 2D upload.
    std::function<void()> onUpload;
};

// Installs a recording device for the scope's life; the caller destroys its textures first.
class RecordingTextureDeviceScope
{
  public:
    RecordingTextureDeviceScope() : m_Device(new RecordingTextureDevice()) { SetGfxDevice(m_Device); }
    // Null is installed at the end, not the device that was there before, so scopes must not be
    // nested. The pointer from the accessors is not to be used after this.
    ~RecordingTextureDeviceScope() { SetGfxDevice(nullptr); }
    RecordingTextureDevice& operator*() const { return *m_Device; }
    RecordingTextureDevice* operator->() const { return m_Device; }

  private:
    RecordingTextureDevice* m_Device;
};

#pragma once
// A null device whose buffers count their uploads and can claim to keep using the source data.

#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"

#include <new>

class CountingMeshVBO : public NullVBO
{
  public:
    explicit CountingMeshVBO(GfxDeviceNull& device) : NullVBO(device) {}

    void UpdateVertexData(const VertexBufferData& buffer) override
    {
        ++vertexUploads;
        uploadedVertexCount = buffer.vertexCount;
        NullVBO::UpdateVertexData(buffer);
    }
    void UpdateIndexData(const IndexBufferData& buffer) override
    {
        ++indexUploads;
        NullVBO::UpdateIndexData(buffer);
    }
    bool IsUsingSourceVertices() const override { return usesSource; }
    bool IsUsingSourceIndices() const override { return usesSource; }

    int vertexUploads = 0;
    int indexUploads = 0;
    uint32_t uploadedVertexCount = 0;
    bool usesSource = false;
};

class MeshUploadTestDevice : public GfxDeviceNull
{
  public:
    VBO* CreateVBO() override
    {
        ++created;
        auto* buffer =
            new (LabelledNew(sizeof(CountingMeshVBO), MemoryLabel::GfxDevice, alignof(CountingMeshVBO)))
                CountingMeshVBO(*this);
        buffer->usesSource = buffersUseSource;
        LinkVBO(*buffer);
        return buffer;
    }
    void DeleteVBO(VBO* buffer) override
    {
        if (buffer != nullptr)
            ++deleted;
        GfxDeviceNull::DeleteVBO(buffer);
    }

    int created = 0;
    int deleted = 0;
    bool buffersUseSource = false;
};

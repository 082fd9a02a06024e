/*
 * Installs a fresh capturing device before each test and takes everything down again afterwards.
 * Objects passed to Keep, directly or through MakeComponentObject, are destroyed in TearDown while
 * the device is still installed. Draws reach OnDraw, which copies streamed geometry before passing
 * the record to the base class.
 */
#pragma once

// What renderer component tests share: a recording device that also keeps the vertices of every
// streamed draw, game objects made and destroyed per test, and the scene emptied afterwards.

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class ChunkCapturingDevice : public RecordingGfxDevice
{
  public:
    struct Chunk
    {
        int mode;
        uint32_t channelMask;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    std::vector<Chunk> chunks;

    void OnDraw(const DrawRecord& draw) override
    {
        if (std::strcmp(draw.kind, "DrawChunk") == 0)
        {
            // The buffer describes its last chunk only, so the bytes are copied during the draw.
            // Their size is vertex count times stride: 4 vertices of 24 bytes make 96.
            const NullDynamicVBO& buffer = static_cast<NullDynamicVBO&>(GetDynamicVBO());
            Chunk chunk{draw.topology, draw.channelMask, {}, {}};
            const size_t bytes = static_cast<size_t>(draw.vertexCount) * buffer.GetLastChunkStride();
            chunk.vertices.assign(buffer.GetChunkVertices(), buffer.GetChunkVertices() + bytes);
            // A draw without indices leaves the vector empty.
            if (draw.indices != nullptr)
                chunk.indices.assign(draw.indices, draw.indices + draw.indexCount);
            chunks.push_back(std::move(chunk));
        }
        RecordingGfxDevice::OnDraw(draw);
    }

    // Trace lines that begin with the text.
    int CountTrace(const char* prefix) const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start: "Draw" counts
        // "DrawChunk" but not "EndDraw".
        for (const std::string& line : GetTrace())
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
};

class RendererTestFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Device = new ChunkCapturingDevice();
        SetGfxDevice(m_Device);
    }

    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        // Runs newest to oldest and does nothing when empty. The ID lookup skips objects the test
        // has already destroyed, whose stored pointers must not be used.
        for (size_t i = m_Objects.size(); i-- > 0;)
            if (Object::IDToPointer(m_ObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
        // Pending updates are completed after the objects go, but before the scene is emptied and
        // the device removed.
        CompletePendingRenderUpdates();
        GetRendererScene().Clear();
        SetGfxDevice(nullptr);
    }

    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object);
        // The ID is read while the object is alive; both vectors must grow together, as TearDown
        // pairs them by index.
        m_ObjectIDs.push_back(object->GetInstanceID());
        return object;
    }

    // A game object with a transform and the component; the component is returned.
    template <class T> T& MakeComponentObject(const char* name, const char* component)
    {
        GameObject* gameObject =
            Keep(CreateGameObjectWithComponents(name, {"Transform", component, nullptr}));
        // The component name and T must mean the same class, because the lookup's result is
        // dereferenced unchecked.
        return *static_cast<T*>(gameObject->FindComponentOfExactClass(T::kClassID));
    }

    ChunkCapturingDevice* m_Device = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};

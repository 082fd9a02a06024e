/*
 * Implements the engine interface without real linking or rendering: creation calls hand out
 * addresses of members, Link yields a fixed block of bytes, and RenderOutput allocates an image
 * and fills it with one colour. The trace is shared between the test's thread and the worker, so
 * it is touched under the mutex. The public settings are read without that lock, so a test sets
 * them while no engine call is running. Since handles and linked data point into the object, it
 * has to outlive everything that holds them.
 */
#pragma once

// A procedural engine for tests: it keeps the linker's bookkeeping (sequential output UIDs,
// recorded selections and constants), answers input descriptions from a table and renders every
// output as a flat colour of the given size with a full mip chain. Every call is written to the
// trace (the worker calls it too).

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"
#include "Runtime/Textures/Procedural/SubstanceTypes.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// The int methods return 0 for success. Two can answer otherwise: Link when failLink is set, and
// GetInputDescription for an index past the table.
class FlatSubstanceEngine : public ISubstanceEngine
{
  public:
    // The position in this list is the input index the engine is asked about; the value is the
    // identifier it answers with.
    std::vector<uint32_t> inputIdentifiers;
    // Side in pixels of the square top level.
    int renderSize = 4;
    uint8_t colour[4] = {10, 20, 30, 255};
    bool failLink = false;

    // Returns a copy made under the lock, so the caller can walk it while the worker goes on
    // adding lines.
    std::vector<std::string> Trace()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Trace;
    }
    void ClearTrace()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Trace.clear();
    }

    // Leaves no line in the trace, and neither do GetInputDescription and SetInputValue.
    int CreateEngineContext(void** context) override
    {
        *context = this;
        return 0;
    }
    int CreateLinkerContext(void** context, uint32_t apiVersion, int option) override
    {
        Record("linker context " + std::to_string(apiVersion) + " " + std::to_string(option));
        *context = &m_LinkerContext;
        return 0;
    }
    void ReleaseLinkerContext(void*) override { Record("release linker context"); }
    int SetLinkerCallback(void*, int kind, SubstanceLinkerCallback) override
    {
        Record("callback " + std::to_string(kind));
        return 0;
    }
    int CreateLinkerHandle(void*, void** handle) override
    {
        Record("linker handle");
        *handle = &m_LinkerHandle;
        return 0;
    }
    void ReleaseLinkerHandle(void*) override { Record("release linker handle"); }
    int PushAssembly(void*, const uint8_t*, size_t byteCount) override
    {
        Record("push " + std::to_string(byteCount));
        return 0;
    }
    // UIDs count up from 100 over the life of the engine, and ClearTrace does not restart them.
    // The line names the source UID of the first channel, which lets a test match a new output to
    // the one it was made from.
    int CreateOutput(void*, uint32_t* newUID, int formatCode, int mipSetting, int constant,
                     const SubstanceChannelDescription& channels) override
    {
        *newUID = m_NextUID++;
        Record("output " + std::to_string(*newUID) + " format " + std::to_string(formatCode) + " mips " +
               std::to_string(mipSetting) + " " + std::to_string(constant) + " source " +
               std::to_string(channels.channels[0].sourceOutputUID));
        return 0;
    }
    int SelectOutputs(void*, int mode, uint32_t uid) override
    {
        Record("select " + std::to_string(mode) + " " + std::to_string(uid));
        return 0;
    }
    int SetConstantInput(void*, uint32_t identifier, const int32_t* values) override
    {
        Record("constant " + std::to_string(identifier) + " " + std::to_string(values[0]));
        return 0;
    }
    // The call is traced before failLink is looked at, so a failed link shows in the trace as
    // well. On failure the out parameters are left untouched; on success they describe a member
    // array that the caller must not free.
    int Link(void*, const uint8_t** data, size_t* byteCount) override
    {
        Record("link");
        if (failLink)
            return 3;
        *data = m_LinkedBytes;
        *byteCount = sizeof m_LinkedBytes;
        return 0;
    }
    int CreateGenerationHandle(void** handle, void*, const uint8_t*, size_t byteCount, int) override
    {
        Record("generation handle " + std::to_string(byteCount));
        *handle = &m_GenerationHandle;
        return 0;
    }
    void ReleaseGenerationHandle(void*) override { Record("release generation handle"); }
    int GetInputDescription(void*, uint32_t index, SubstanceInputDescription* description) override
    {
        if (index >= inputIdentifiers.size())
            return 1;
        description->identifier = inputIdentifiers[index];
        return 0;
    }
    int SetInputValue(void*, uint32_t, const float*) override { return 0; }
    int RenderOutput(void*, uint32_t outputUID, SubstanceOutputImage* image) override
    {
        Record("render " + std::to_string(outputUID));
        // With the default side of 4 the chain is 64 + 16 + 4 = 84 bytes in 3 levels. Nothing here
        // frees the buffer, so it passes to the caller with the image.
        const int size = CalculateMipChainSize(renderSize, renderSize, kTexFormatRGBA32,
                                               CalculateMipMapCount(renderSize, renderSize, 1));
        image->buffer = static_cast<uint8_t*>(AllocateWithLabel(size, 16, MemoryLabel::ProceduralTexture));
        // The size is a multiple of 4 because each RGBA32 pixel has four bytes, so the last copy
        // ends exactly at the end of the buffer.
        for (int i = 0; i < size; i += 4)
            std::memcpy(image->buffer + i, colour, 4);
        image->width = image->height = (uint16_t)renderSize;
        // Zero goes with a buffer that holds every level down to 1x1, not with a single level.
        image->mipCount = 0;
        return 0;
    }

  private:
    void Record(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Trace.push_back(line);
    }

    std::mutex m_Mutex;
    std::vector<std::string> m_Trace;
    uint32_t m_NextUID = 100;
    // The values are unused; the addresses serve as distinct, non-null handles.
    int m_LinkerContext = 0, m_LinkerHandle = 0, m_GenerationHandle = 0;
    uint8_t m_LinkedBytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

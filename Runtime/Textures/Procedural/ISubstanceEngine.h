#pragma once

// The procedural-graph engine: it links a package's graphs and renders their outputs. No such
// engine exists on this platform, so the installed form is this interface's null form, which
// answers every operation that can fail with kSubstanceEngineUnavailable. Procedural materials
// then keep their baked textures (or the placeholder) and are marked unusable when linking.
// Every operation returns 0 on success.

#include <cstddef>
#include <cstdint>

struct SubstanceOutputImage;

constexpr int kSubstanceEngineUnavailable = 1;

// One destination channel of a linked output, in the texture format's memory order.
struct SubstanceChannelEntry
{
    uint32_t sourceOutputUID = 0;
    uint32_t sourceChannel = 0; // 0..3
    float levelMin = 0.0f, levelMax = 0.0f;
};

struct SubstanceChannelDescription
{
    SubstanceChannelEntry channels[4];
    uint32_t applyLevels = 0; // 1: the two floats of every entry apply
};

struct SubstanceInputDescription
{
    uint32_t identifier = 0;
};

// Called by the linker when it renames something: kind 0 an output UID, kind 1 an input identifier.
using SubstanceLinkerCallback = void (*)(void* context, int kind, uint32_t oldUID, uint32_t newUID);

class ISubstanceEngine
{
  public:
    constexpr ISubstanceEngine() = default;
    virtual ~ISubstanceEngine() = default;

    // The context generation handles are made with.
    virtual int CreateEngineContext(void** context)
    {
        *context = nullptr;
        return kSubstanceEngineUnavailable;
    }
    virtual void ReleaseEngineContext(void* /*context*/) {}

    // Linking.
    virtual int CreateLinkerContext(void** context, uint32_t /*apiVersion*/, int /*option*/)
    {
        *context = nullptr;
        return kSubstanceEngineUnavailable;
    }
    virtual void ReleaseLinkerContext(void* /*context*/) {}
    virtual int SetLinkerCallback(void* /*context*/, int /*kind*/, SubstanceLinkerCallback /*callback*/)
    {
        return kSubstanceEngineUnavailable;
    }
    virtual int CreateLinkerHandle(void* /*context*/, void** handle)
    {
        *handle = nullptr;
        return kSubstanceEngineUnavailable;
    }
    virtual void ReleaseLinkerHandle(void* /*handle*/) {}
    virtual int PushAssembly(void* /*handle*/, const uint8_t* /*bytes*/, size_t /*byteCount*/)
    {
        return kSubstanceEngineUnavailable;
    }
    virtual int CreateOutput(void* /*handle*/, uint32_t* /*newUID*/, int /*formatCode*/, int /*mipSetting*/,
                             int /*constant*/, const SubstanceChannelDescription& /*channels*/)
    {
        return kSubstanceEngineUnavailable;
    }
    virtual int SelectOutputs(void* /*handle*/, int /*mode*/, uint32_t /*uid*/)
    {
        return kSubstanceEngineUnavailable;
    }
    virtual int SetConstantInput(void* /*handle*/, uint32_t /*identifier*/, const int32_t* /*values4*/)
    {
        return kSubstanceEngineUnavailable;
    }
    // The data stays valid until the linker handle is released.
    virtual int Link(void* /*handle*/, const uint8_t** data, size_t* byteCount)
    {
        *data = nullptr;
        *byteCount = 0;
        return kSubstanceEngineUnavailable;
    }

    // Generation.
    virtual int CreateGenerationHandle(void** handle, void* /*engineContext*/, const uint8_t* /*data*/,
                                       size_t /*byteCount*/, int /*flags*/)
    {
        *handle = nullptr;
        return kSubstanceEngineUnavailable;
    }
    virtual void ReleaseGenerationHandle(void* /*handle*/) {}
    // Fails past the last input.
    virtual int GetInputDescription(void* /*handle*/, uint32_t /*index*/,
                                    SubstanceInputDescription* /*description*/)
    {
        return kSubstanceEngineUnavailable;
    }
    virtual int SetInputValue(void* /*handle*/, uint32_t /*index*/, const float* /*values4*/)
    {
        return kSubstanceEngineUnavailable;
    }
    // Fills the image of one output: a buffer of the whole mip chain allocated with the
    // ProceduralTexture memory label, which the caller frees.
    virtual int RenderOutput(void* /*handle*/, uint32_t /*outputUID*/, SubstanceOutputImage* /*image*/)
    {
        return kSubstanceEngineUnavailable;
    }
};

// The installed engine, or the null form (no engine).
ISubstanceEngine& GetSubstanceEngine();
// Installs an engine (null: the null form again); returns the previous one. It must outlive its
// installation; install it before the procedural-texture system is created.
ISubstanceEngine* SetSubstanceEngine(ISubstanceEngine* engine);

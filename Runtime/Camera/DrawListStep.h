#pragma once

// The step every render loop takes for each item of its draw list: the item's state key, whether
// that state is the one of the running batch, and the batch flushed when it is not. The loops
// differ only in their key policy: what else their keys carry (passes, lights, shadows) and how
// close two LOD fades must be.
//
//     DrawListRun<ForwardKeyPolicy> run;
//     for (item : items)
//         if (!run.Next(batch, key, mayContinue)) // flushed: the new state is set up
//             ...

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BatchRenderer.h"

#include <cstdint>

class Material;
class Shader;
struct RenderQueueEntry;

// Scales differing by this much are different states.
constexpr float kDrawStateScaleTolerance = 0.000001f;
// LOD fades within a sixteenth of each other batch together (what the fade keyword sees is the
// same); passes that read the fade itself ask for kDrawStateScaleTolerance.
constexpr float kDrawStateFadeTolerance = 0.0625f;

// What every loop's key holds. A field a loop leaves at its default compares equal.
struct DrawStateKey
{
    int rendererType = -1;
    int transformType = 0;
    float invScale = 0.0f;
    float fade = 0.0f;
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    int lightMode = -1;
    int pass = -1;
    int lightmapIndex = -1;
    Vector4f lightmapST;
    uint32_t propertiesHash = 0;
};

// The optional parts of MakeDrawStateKey's key.
enum DrawStateKeyParts : int
{
    kDrawStateRendererType = 1,
    // The lightmap and its tiling (a statically batched entry's is the identity).
    kDrawStateLightmap = 2,
};

// The entry's key for the sub-shader: its transform, scale and fade, material, shader and its
// renderer's property hash, with the parts asked for.
DrawStateKey MakeDrawStateKey(const RenderQueueEntry& entry, int subShader, int parts);

// The shared fields equal (scales within kDrawStateScaleTolerance, fades within fadeTolerance).
bool SameDrawState(const DrawStateKey& a, const DrawStateKey& b, float fadeTolerance);

// The running batch of a loop's draw list. Policy gives Key (a DrawStateKey with the loop's own
// fields) and static bool Same(const Key&, const Key&).
template <class Policy> class DrawListRun
{
  public:
    using Key = typename Policy::Key;

    // True when the item joins the running batch: it may (mayContinue) and its state is the
    // run's. Otherwise the batch is flushed and a new run starts with the item.
    bool Next(BatchRenderer& batch, const Key& key, bool mayContinue)
    {
        if (m_Started && mayContinue && Policy::Same(key, m_Last))
        {
            ++m_Repeat;
            return true;
        }
        batch.Flush();
        m_Last = key;
        m_Started = true;
        m_Repeat = 0;
        return false;
    }
    // The next item starts a run whatever its state.
    void Restart() { m_Started = false; }
    // Items that joined since the run started.
    int GetRepeat() const { return m_Repeat; }
    void ResetRepeat() { m_Repeat = 0; }
    const Key& GetLast() const { return m_Last; }

  private:
    Key m_Last;
    bool m_Started = false;
    int m_Repeat = 0;
};

// The entry's subset joins the batch with the pass's channels, at its world matrix.
void AddDrawListItem(BatchRenderer& batch, const RenderQueueEntry& entry,
                     const VertexChannelBindings* channels);

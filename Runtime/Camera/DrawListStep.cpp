/*
 * Builds the state key of a draw list entry, compares two keys and adds the entry to the batch. A
 * render loop makes the key, lets DrawListRun decide whether the running batch goes on, and then
 * adds the item. The add has to follow that decision, since a flush after it would draw the item
 * with the previous state.
 */
#include "Runtime/Camera/DrawListStep.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RenderQueueEntry.h"

#include <cmath>

DrawStateKey MakeDrawStateKey(const RenderQueueEntry& entry, int subShader, int parts)
{
    const VisibleNode& node = *entry.node;
    DrawStateKey key;
    // A part not asked for keeps its default in each key, so it never splits a batch.
    if (parts & kDrawStateRendererType)
        key.rendererType = node.renderer->GetRendererType();
    key.transformType = node.transformInfo.transformType;
    key.invScale = node.transformInfo.invScale;
    key.fade = node.lodFade;
    key.material = entry.material;
    key.shader = entry.shader;
    key.subShader = subShader;
    if (parts & kDrawStateLightmap)
    {
        key.lightmapIndex = entry.lightmapIndex;
        // With the identity for statically batched entries, two of them whose renderers have
        // different tilings still get equal keys.
        key.lightmapST = entry.staticBatchIndex != 0 ? Vector4f(1.0f, 1.0f, 0.0f, 0.0f)
                                                     : node.renderer->GetLightmapTilingOffset();
    }
    key.propertiesHash = node.renderer->GetCustomPropertiesHash();
    return key;
}

bool SameDrawState(const DrawStateKey& a, const DrawStateKey& b, float fadeTolerance)
{
    // The tolerances are strict: with 0.0625, fades of 0.5 and 0.55 match, but 0.5 and 0.5625 do
    // not. DrawListRun compares with the key that started the run, so small differences cannot add
    // up along a batch.
    return a.rendererType == b.rendererType && a.transformType == b.transformType &&
           a.material == b.material && a.shader == b.shader && a.subShader == b.subShader &&
           a.lightMode == b.lightMode && a.pass == b.pass &&
           std::fabs(a.invScale - b.invScale) < kDrawStateScaleTolerance &&
           std::fabs(a.fade - b.fade) < fadeTolerance && a.lightmapIndex == b.lightmapIndex &&
           a.lightmapST == b.lightmapST && a.propertiesHash == b.propertiesHash;
}

void AddDrawListItem(BatchRenderer& batch, const RenderQueueEntry& entry,
                     const VertexChannelBindings* channels)
{
    const VisibleNode& node = *entry.node;
    batch.Add(*node.renderer, entry.subsetIndex, channels, node.transformInfo.worldMatrix,
              node.transformInfo.transformType);
}

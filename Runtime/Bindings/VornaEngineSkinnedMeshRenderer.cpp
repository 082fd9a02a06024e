// Native side of the managed SkinnedMeshRenderer: root bone, quality, bounds and blend-shape
// weights.
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
SkinnedMeshRenderer& SelfSkinnedMeshRenderer(MonoObject* self)
{
    return ScriptingToObjectChecked<SkinnedMeshRenderer>(self);
}

MonoObject* SkinnedMeshRenderer_get_rootBone(MonoObject* self)
{
    const SkinnedMeshRenderer& renderer = SelfSkinnedMeshRenderer(self);
    Transform* root = renderer.GetRootBone();
    return root != nullptr ? GetOrCreateScriptingObject(root) : nullptr;
}

void SkinnedMeshRenderer_set_rootBone(MonoObject* self, MonoObject* value)
{
    SelfSkinnedMeshRenderer(self).SetRootBone(ScriptingToObject<Transform>(value));
}

int SkinnedMeshRenderer_get_quality(MonoObject* self)
{
    return SelfSkinnedMeshRenderer(self).GetQuality();
}

void SkinnedMeshRenderer_set_quality(MonoObject* self, int value)
{
    SelfSkinnedMeshRenderer(self).SetQuality(value);
}

bool SkinnedMeshRenderer_get_updateWhenOffscreen(MonoObject* self)
{
    return SelfSkinnedMeshRenderer(self).GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_set_updateWhenOffscreen(MonoObject* self, bool value)
{
    SelfSkinnedMeshRenderer(self).SetUpdateWhenOffscreen(value);
}

void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    *value = SelfSkinnedMeshRenderer(self).GetSkinnedMeshLocalAABB();
}

void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    SelfSkinnedMeshRenderer(self).SetLocalAABB(*value);
}

float SkinnedMeshRenderer_GetBlendShapeWeight(MonoObject* self, int index)
{
    return SelfSkinnedMeshRenderer(self).GetBlendShapeWeight(index);
}

void SkinnedMeshRenderer_SetBlendShapeWeight(MonoObject* self, int index, float value)
{
    SelfSkinnedMeshRenderer(self).SetBlendShapeWeight(index, value);
}

const InternalCallBindingUnit
    s_SkinnedMeshRendererBindings("SkinnedMeshRenderer",
                                  {
                                      {"VornaEngine.SkinnedMeshRenderer::get_rootBone",
                                       BindInternalCall<&SkinnedMeshRenderer_get_rootBone>()},
                                      {"VornaEngine.SkinnedMeshRenderer::set_rootBone",
                                       BindInternalCall<&SkinnedMeshRenderer_set_rootBone>()},
                                      {"VornaEngine.SkinnedMeshRenderer::get_quality",
                                       BindInternalCall<&SkinnedMeshRenderer_get_quality>()},
                                      {"VornaEngine.SkinnedMeshRenderer::set_quality",
                                       BindInternalCall<&SkinnedMeshRenderer_set_quality>()},
                                      {"VornaEngine.SkinnedMeshRenderer::get_updateWhenOffscreen",
                                       BindInternalCall<&SkinnedMeshRenderer_get_updateWhenOffscreen>()},
                                      {"VornaEngine.SkinnedMeshRenderer::set_updateWhenOffscreen",
                                       BindInternalCall<&SkinnedMeshRenderer_set_updateWhenOffscreen>()},
                                      {"VornaEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds",
                                       BindInternalCall<&SkinnedMeshRenderer_INTERNAL_get_localBounds>()},
                                      {"VornaEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds",
                                       BindInternalCall<&SkinnedMeshRenderer_INTERNAL_set_localBounds>()},
                                      {"VornaEngine.SkinnedMeshRenderer::GetBlendShapeWeight",
                                       BindInternalCall<&SkinnedMeshRenderer_GetBlendShapeWeight>()},
                                      {"VornaEngine.SkinnedMeshRenderer::SetBlendShapeWeight",
                                       BindInternalCall<&SkinnedMeshRenderer_SetBlendShapeWeight>()},
                                  });
} // namespace

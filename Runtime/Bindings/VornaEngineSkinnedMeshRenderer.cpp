// Native side of the managed SkinnedMeshRenderer: bones, mesh, quality, bounds, baking and
// blend-shape weights.
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
// Every call below goes through this conversion. It returns a reference, so callers have no null
// to test: a wrapper with no renderer behind it has to be stopped inside the checked conversion.
SkinnedMeshRenderer& SelfSkinnedMeshRenderer(MonoObject* self)
{
    return ScriptingToObjectChecked<SkinnedMeshRenderer>(self);
}

// Builds a new managed array on each call. A script that changes an element changes only its own
// copy and must assign the array back through set_bones for the renderer to see it.
MonoArray* SkinnedMeshRenderer_get_bones(MonoObject* self)
{
    // A reference to the renderer's own list, not a copy, so it must not be changed while the loop
    // runs.
    const dynamic_array<PPtr<Transform>>& bones = SelfSkinnedMeshRenderer(self).GetBones();
    // The array has one slot per native entry, so no bone is skipped and slot i in the script is
    // slot i in the renderer.
    MonoArray* array = NewEngineObjectArray(Transform::kClassID, bones.size());
    // Each PPtr is turned into an object only here, at reading time; set_bones stores IDs without
    // doing so.
    for (size_t i = 0; i < bones.size(); ++i)
        SetScriptingArrayObject(array, i, GetOrCreateScriptingObject(bones[i].Dereference()));
    return array;
}

// The instance IDs as the wrappers hold them: the transforms are not looked up; null is none.
void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* value)
{
    // Converted first, so a bad `self` ends the call before the temporary list is allocated.
    SkinnedMeshRenderer& renderer = SelfSkinnedMeshRenderer(self);
    // A null array counts as length 0, so assigning null gives the renderer an empty bone list.
    const int count = value != nullptr ? GetScriptingArrayLength(value) : 0;
    dynamic_array<PPtr<Transform>> bones(MemoryLabel::DynamicArray);
    // Sized once, up front, because the loop writes by index and does not append.
    bones.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // A null element keeps its slot and gets ID 0. An array of three whose wrappers hold 12,
        // null and 40 becomes 12, 0, 40, so the later bones do not move up.
        MonoObject* bone = GetScriptingArrayObject(value, static_cast<size_t>(i));
        bones[static_cast<size_t>(i)] =
            PPtr<Transform>(bone != nullptr ? GetScriptingObjectInstanceID(bone) : 0);
    }
    // The renderer gets the whole list in one call, after the loop has read every element, so it
    // never sees a half-filled one.
    renderer.SetBones(bones);
}

// Hands out the mesh the renderer itself refers to, not a copy made for the script.
MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfSkinnedMeshRenderer(self).GetMesh());
}

// The mesh may be null, unlike the one given to BakeMesh, so a script can take the mesh away.
void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    SkinnedMeshRenderer& renderer = SelfSkinnedMeshRenderer(self);
    // The unchecked conversion gives a pointer, and a null reference arrives at SetMesh as a null
    // pointer.
    renderer.SetMesh(ScriptingToObject<Mesh>(mesh));
}

// `mesh` is the destination: the caller supplies an existing mesh and the result goes into it, so
// nothing is returned.
void SkinnedMeshRenderer_BakeMesh(MonoObject* self, MonoObject* mesh)
{
    SkinnedMeshRenderer& renderer = SelfSkinnedMeshRenderer(self);
    // BakeMesh takes a reference, hence the checked conversion: there must be a real mesh to write
    // to.
    renderer.BakeMesh(ScriptingToObjectChecked<Mesh>(mesh));
}

MonoObject* SkinnedMeshRenderer_get_rootBone(MonoObject* self)
{
    const SkinnedMeshRenderer& renderer = SelfSkinnedMeshRenderer(self);
    Transform* root = renderer.GetRootBone();
    // Without a root bone the script gets a plain null, and no wrapper is asked for.
    return root != nullptr ? GetOrCreateScriptingObject(root) : nullptr;
}

// Unlike the bones, the root bone is resolved to its Transform at once; null is passed on as a
// null pointer.
void SkinnedMeshRenderer_set_rootBone(MonoObject* self, MonoObject* value)
{
    SelfSkinnedMeshRenderer(self).SetRootBone(ScriptingToObject<Transform>(value));
}

int SkinnedMeshRenderer_get_quality(MonoObject* self)
{
    return SelfSkinnedMeshRenderer(self).GetQuality();
}

// The number goes on as it is; any limit on its range is up to SetQuality.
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

// The box is written to an address given by the caller instead of being returned. The managed
// struct behind that address has to lie in memory exactly as AABB does, and the same holds for the
// setter.
void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    *value = SelfSkinnedMeshRenderer(self).GetSkinnedMeshLocalAABB();
}

void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    // The box is handed over by value of the pointer, so `value` must point to a complete AABB for
    // the length of the call.
    SelfSkinnedMeshRenderer(self).SetLocalAABB(*value);
}

// `index` is not compared with the number of blend shapes here; the renderer decides what an index
// out of range means. The setter below does the same.
float SkinnedMeshRenderer_GetBlendShapeWeight(MonoObject* self, int index)
{
    return SelfSkinnedMeshRenderer(self).GetBlendShapeWeight(index);
}

void SkinnedMeshRenderer_SetBlendShapeWeight(MonoObject* self, int index, float value)
{
    SelfSkinnedMeshRenderer(self).SetBlendShapeWeight(index, value);
}

// Each string must name the managed method exactly. The compiler checks the function beside it but
// not the string, so renaming a managed method means changing its entry here too.
const InternalCallBindingUnit s_SkinnedMeshRendererBindings(
    "SkinnedMeshRenderer",
    {
        {"VornaEngine.SkinnedMeshRenderer::get_bones", BindInternalCall<&SkinnedMeshRenderer_get_bones>()},
        {"VornaEngine.SkinnedMeshRenderer::set_bones", BindInternalCall<&SkinnedMeshRenderer_set_bones>()},
        {"VornaEngine.SkinnedMeshRenderer::get_sharedMesh",
         BindInternalCall<&SkinnedMeshRenderer_get_sharedMesh>()},
        {"VornaEngine.SkinnedMeshRenderer::set_sharedMesh",
         BindInternalCall<&SkinnedMeshRenderer_set_sharedMesh>()},
        {"VornaEngine.SkinnedMeshRenderer::BakeMesh", BindInternalCall<&SkinnedMeshRenderer_BakeMesh>()},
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

// Native side of the managed Renderer, the base of every drawing component.
#include "Runtime/Bindings/ManagedPropertyBlock.h"
#include "Runtime/Bindings/ScriptingObjectArrays.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// Connects the managed Renderer's properties to the native Renderer. Each call turns the managed
// self into a native reference through this helper, then reads or writes one setting. Materials
// have two read paths: the shared getters hand out what the slots already hold, while the plain
// getters first make the renderer's own instance and assign it to the slot. Both kinds of setter
// run the same code. The table at the end ties script method names to these functions.
Renderer& SelfRenderer(MonoObject* self)
{
    return ScriptingToObjectChecked<Renderer>(self);
}

bool Renderer_get_enabled(MonoObject* self)
{
    return SelfRenderer(self).GetEnabled();
}

void Renderer_set_enabled(MonoObject* self, bool value)
{
    SelfRenderer(self).SetEnabled(value);
}

// There is no setter in the table: scripts can read visibility but not write it.
bool Renderer_get_isVisible(MonoObject* self)
{
    return SelfRenderer(self).IsVisibleInScene();
}

bool Renderer_get_castShadows(MonoObject* self)
{
    return SelfRenderer(self).GetCastShadows();
}

void Renderer_set_castShadows(MonoObject* self, bool value)
{
    SelfRenderer(self).SetCastShadows(value);
}

bool Renderer_get_receiveShadows(MonoObject* self)
{
    return SelfRenderer(self).GetReceiveShadows();
}

void Renderer_set_receiveShadows(MonoObject* self, bool value)
{
    SelfRenderer(self).SetReceiveShadows(value);
}

int Renderer_get_lightmapIndex(MonoObject* self)
{
    return SelfRenderer(self).GetLightmapIndexInt();
}

void Renderer_set_lightmapIndex(MonoObject* self, int value)
{
    SelfRenderer(self).SetLightmapIndex(value);
}

int Renderer_get_sortingOrder(MonoObject* self)
{
    return SelfRenderer(self).GetSortingOrder();
}

// The native order is 16 bits wide while the script property is a 32-bit int, so the values that
// pass through unchanged are -32768 to 32767.
void Renderer_set_sortingOrder(MonoObject* self, int value)
{
    SelfRenderer(self).SetSortingOrder(static_cast<int16_t>(value));
}

// Layer IDs are unsigned natively and signed in scripts, so an ID above 2147483647 reads as
// negative: 3000000000 comes out as -1294967296.
int Renderer_get_sortingLayerID(MonoObject* self)
{
    return static_cast<int>(SelfRenderer(self).GetSortingLayerID());
}

// Reverses the getter's cast, so an ID read by a script and written back keeps its bits:
// -1294967296 becomes 3000000000 again.
void Renderer_set_sortingLayerID(MonoObject* self, int value)
{
    SelfRenderer(self).SetSortingLayerID(static_cast<uint32_t>(value));
}

// Selects the layer by name instead of by ID; the managed string is converted to a native one
// first.
void Renderer_set_sortingLayerName(MonoObject* self, MonoString* value)
{
    SelfRenderer(self).SetSortingLayerName(ScriptingStringArgumentToString(value));
}

AABB Renderer_get_bounds(MonoObject* self)
{
    // The box is computed from the game object, not from the renderer, so the owner has to be
    // fetched first.
    GameObject* gameObject = SelfRenderer(self).GetGameObject();
    AABB value;
    // The null test must stay on the left, as the right side dereferences the pointer. When there
    // is no game object or no bounds can be found, the script gets the zero box and not whatever
    // the local held.
    if (gameObject == nullptr || !GetGameObjectWorldBounds(*gameObject, value))
        value = AABB::zero;
    return value;
}

void Renderer_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    // Without a transform the script receives the identity matrix, so the output is written on
    // both paths.
    Transform* transform = SelfRenderer(self).GetTransformForRendering();
    *value = transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
}

// Reading this property changes the renderer: slot 0 is given an instantiated material, and that
// instance is what the script receives. Use the shared getter to look without that effect.
MonoObject* Renderer_get_material(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfRenderer(self).GetAndAssignInstantiatedMaterial(0));
}

// Slot 0 takes the material's instance ID as the wrapper holds it; a renderer with several slots
// keeps them.
void Renderer_set_material(MonoObject* self, MonoObject* material)
{
    Renderer& renderer = SelfRenderer(self);
    // Counts 0 and 1 both become exactly one slot, so slot 0 exists before it is written. With
    // three slots the count stays at 3, and slots 1 and 2 keep their materials.
    if (renderer.GetMaterialCount() < 2)
        renderer.SetMaterialCount(1);
    // A null material stores instance ID 0, which empties the slot instead of raising an error.
    renderer.SetMaterial(PPtr<Material>(material != nullptr ? GetScriptingObjectInstanceID(material) : 0), 0);
}

MonoObject* Renderer_get_sharedMaterial(MonoObject* self)
{
    Renderer& renderer = SelfRenderer(self);
    // Slot 0 can be read only if there is one; a renderer with no slots gives null.
    if (renderer.GetMaterialCount() == 0)
        return nullptr;
    return GetOrCreateScriptingObject(renderer.GetMaterial(0).Dereference());
}

MonoArray* Renderer_get_sharedMaterials(MonoObject* self)
{
    Renderer& renderer = SelfRenderer(self);
    const int count = renderer.GetMaterialCount();
    // The array has one element for each slot, and element i stands for slot i. No slots gives an
    // empty array, not null.
    MonoArray* array = NewEngineObjectArray(Material::kClassID, static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        SetScriptingArrayObject(array, static_cast<size_t>(i),
                                GetOrCreateScriptingObject(renderer.GetMaterial(i).Dereference()));
    return array;
}

// Replaces the whole list, and also serves as the setter of the materials property. The array's
// length becomes the slot count, so passing two materials to a renderer with three slots leaves it
// with two.
void Renderer_set_sharedMaterials(MonoObject* self, MonoArray* materials)
{
    Renderer& renderer = SelfRenderer(self);
    // Checked before the renderer is touched, so a null array leaves the existing slots as they
    // were.
    if (materials == nullptr)
        RaiseNullReferenceException("material array is null");
    const int count = GetScriptingArrayLength(materials);
    // Resizing comes before the loop so that every index written below has a slot. An empty array
    // sets the count to 0 and the loop does not run.
    renderer.SetMaterialCount(count);
    for (int i = 0; i < count; ++i)
    {
        Material* material =
            ScriptingToObject<Material>(GetScriptingArrayObject(materials, static_cast<size_t>(i)));
        // An element with no native material behind it stores ID 0, so the slot stays in place and
        // later materials keep their positions.
        renderer.SetMaterial(PPtr<Material>(material != nullptr ? material->GetInstanceID() : 0), i);
    }
}

// Reading the list gives the renderer its own copy of every material.
MonoArray* Renderer_get_materials(MonoObject* self)
{
    Renderer& renderer = SelfRenderer(self);
    const int count = renderer.GetMaterialCount();
    // Sized from the count read before the loop, with element i holding the instance made for slot
    // i.
    MonoArray* array = NewEngineObjectArray(Material::kClassID, static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        SetScriptingArrayObject(array, static_cast<size_t>(i),
                                GetOrCreateScriptingObject(renderer.GetAndAssignInstantiatedMaterial(i)));
    return array;
}

// The renderer copies the block; a null block or one already released clears its values.
void Renderer_SetPropertyBlock(MonoObject* self, MonoObject* block)
{
    Renderer& renderer = SelfRenderer(self);
    renderer.SetPropertyBlock(GetManagedPropertyBlock(block));
}

// The strings are the names scripts bind to, so they must match the managed declarations exactly.
// Both set_material and set_sharedMaterial lead to Renderer_set_material, and both list setters
// lead to Renderer_set_sharedMaterials; a change to either function affects two properties. The
// getters have separate functions because only the plain ones instantiate.
const InternalCallBindingUnit s_RendererBindings(
    "Renderer",
    {
        {"VornaEngine.Renderer::get_enabled", BindInternalCall<&Renderer_get_enabled>()},
        {"VornaEngine.Renderer::set_enabled", BindInternalCall<&Renderer_set_enabled>()},
        {"VornaEngine.Renderer::get_isVisible", BindInternalCall<&Renderer_get_isVisible>()},
        {"VornaEngine.Renderer::get_castShadows", BindInternalCall<&Renderer_get_castShadows>()},
        {"VornaEngine.Renderer::set_castShadows", BindInternalCall<&Renderer_set_castShadows>()},
        {"VornaEngine.Renderer::get_receiveShadows", BindInternalCall<&Renderer_get_receiveShadows>()},
        {"VornaEngine.Renderer::set_receiveShadows", BindInternalCall<&Renderer_set_receiveShadows>()},
        {"VornaEngine.Renderer::get_lightmapIndex", BindInternalCall<&Renderer_get_lightmapIndex>()},
        {"VornaEngine.Renderer::set_lightmapIndex", BindInternalCall<&Renderer_set_lightmapIndex>()},
        {"VornaEngine.Renderer::get_sortingOrder", BindInternalCall<&Renderer_get_sortingOrder>()},
        {"VornaEngine.Renderer::set_sortingOrder", BindInternalCall<&Renderer_set_sortingOrder>()},
        {"VornaEngine.Renderer::get_sortingLayerID", BindInternalCall<&Renderer_get_sortingLayerID>()},
        {"VornaEngine.Renderer::set_sortingLayerID", BindInternalCall<&Renderer_set_sortingLayerID>()},
        {"VornaEngine.Renderer::set_sortingLayerName", BindInternalCall<&Renderer_set_sortingLayerName>()},
        {"VornaEngine.Renderer::get_bounds", BindInternalCall<&Renderer_get_bounds>()},
        {"VornaEngine.Renderer::INTERNAL_get_worldToLocalMatrix",
         BindInternalCall<&Renderer_INTERNAL_get_worldToLocalMatrix>()},
        {"VornaEngine.Renderer::get_material", BindInternalCall<&Renderer_get_material>()},
        {"VornaEngine.Renderer::set_material", BindInternalCall<&Renderer_set_material>()},
        {"VornaEngine.Renderer::get_sharedMaterial", BindInternalCall<&Renderer_get_sharedMaterial>()},
        {"VornaEngine.Renderer::set_sharedMaterial", BindInternalCall<&Renderer_set_material>()},
        {"VornaEngine.Renderer::get_sharedMaterials", BindInternalCall<&Renderer_get_sharedMaterials>()},
        {"VornaEngine.Renderer::set_sharedMaterials", BindInternalCall<&Renderer_set_sharedMaterials>()},
        {"VornaEngine.Renderer::get_materials", BindInternalCall<&Renderer_get_materials>()},
        {"VornaEngine.Renderer::set_materials", BindInternalCall<&Renderer_set_sharedMaterials>()},
        {"VornaEngine.Renderer::SetPropertyBlock", BindInternalCall<&Renderer_SetPropertyBlock>()},
    });
} // namespace

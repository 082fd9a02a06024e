// Native side of the managed Renderer, the base of every drawing component.
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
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

void Renderer_set_sortingOrder(MonoObject* self, int value)
{
    SelfRenderer(self).SetSortingOrder(static_cast<int16_t>(value));
}

int Renderer_get_sortingLayerID(MonoObject* self)
{
    return static_cast<int>(SelfRenderer(self).GetSortingLayerID());
}

void Renderer_set_sortingLayerID(MonoObject* self, int value)
{
    SelfRenderer(self).SetSortingLayerID(static_cast<uint32_t>(value));
}

void Renderer_set_sortingLayerName(MonoObject* self, MonoString* value)
{
    SelfRenderer(self).SetSortingLayerName(ScriptingStringArgumentToString(value));
}

void Renderer_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    GameObject* gameObject = SelfRenderer(self).GetGameObject();
    if (gameObject == nullptr || !GetGameObjectWorldBounds(*gameObject, *value))
        *value = AABB::zero;
}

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
        {"VornaEngine.Renderer::INTERNAL_get_bounds", BindInternalCall<&Renderer_INTERNAL_get_bounds>()},
    });
} // namespace

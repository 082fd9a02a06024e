/*
 * Keeps the registered lights in a circular intrusive list with m_Lights as its head, so adding
 * one allocates nothing. First and Next return null on reaching the head, which ends a walk. The
 * single manager sits behind s_LightManager, and a GetLightManager call after DestroyLightManager
 * creates a new, empty one.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Memory/LabelledNew.h"

namespace
{
LightManager* s_LightManager = nullptr;
}

LightManager::LightManager()
{
    m_Lights.MakeListHead();
}

LightManager::~LightManager()
{
    // Each removal changes the head's next link, so the front is read again until the head points
    // to itself.
    while (m_Lights.GetNext() != &m_Lights)
        m_Lights.GetNext()->RemoveFromList();
    m_Lights.RemoveFromList();
}

void LightManager::AddLight(Light* light)
{
    // In a circular list the place before the head is the tail, which keeps registration order.
    static_cast<ListElement*>(light)->InsertBefore(m_Lights);
}

void LightManager::RemoveLight(Light* light)
{
    static_cast<ListElement*>(light)->RemoveFromList();
}

Light* LightManager::First() const
{
    ListElement* first = m_Lights.GetNext();
    return first == &m_Lights ? nullptr : static_cast<Light*>(first);
}

Light* LightManager::Next(const Light* light) const
{
    ListElement* next = static_cast<const ListElement*>(light)->GetNext();
    return next == &m_Lights ? nullptr : static_cast<Light*>(next);
}

int LightManager::GetLightCount() const
{
    int count = 0;
    for (Light* light = First(); light; light = Next(light))
        ++count;
    return count;
}

void LightManager::GetLights(int type, int layer, dynamic_array<Light*>& out) const
{
    const uint32_t layerMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    for (Light* light = First(); light; light = Next(light))
        if (light->GetType() == type && (light->GetCullingMask() & layerMask) != 0)
            out.push_back(light);
}

LightManager& GetLightManager()
{
    if (!s_LightManager)
        CreateLightManager();
    return *s_LightManager;
}

void CreateLightManager()
{
    if (!s_LightManager)
        s_LightManager = NewWithLabel<LightManager>(MemoryLabel::Renderer);
}

void DestroyLightManager()
{
    DeleteWithLabel(s_LightManager, MemoryLabel::Renderer);
    s_LightManager = nullptr;
}

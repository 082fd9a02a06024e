#pragma once

// The process-wide list of the lights that can shine this frame, in registration order. A light
// joins while it is enabled on an active game object. Main thread only; the list never changes
// while a camera culls.

#include "Runtime/Core/Containers/ListElement.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class Light;

class LightManager
{
  public:
    LightManager();
    // Unlinks every light.
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Appends the light (unlinking it from any list first).
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    // The registered lights of a type whose culling mask has the layer's bit, in list order.
    void GetLights(int type, int layer, dynamic_array<Light*>& out) const;
    int GetLightCount() const;

    // Walking the list: for (Light* l = manager.First(); l; l = manager.Next(l)).
    Light* First() const;
    Light* Next(const Light* light) const;

  private:
    ListElement m_Lights;
};

// The manager; made on first use when the render settings class has not made it yet.
LightManager& GetLightManager();
void CreateLightManager();
void DestroyLightManager();

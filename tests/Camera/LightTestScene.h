#pragma once

// Lights on game objects for the lighting tests: made with a transform, kept in a list and
// destroyed at the end of each test, with a recording device installed meanwhile.

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Textures/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <vector>

class LightTestScene : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Device = new RecordingGfxDevice();
        SetGfxDevice(m_Device);
        InitializeBuiltinTextures();
    }

    void TearDown() override
    {
        for (size_t i = 0; i < m_Objects.size(); ++i)
            if (Object::IDToPointer(m_ObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
        m_Objects.clear();
        m_ObjectIDs.clear();
        SetGfxDevice(nullptr);
    }

    // A light at a position; rotation in degrees (Euler x, y, z); forward is +Z before rotation.
    Light& MakeLight(int type, const Vector3f& position, const Vector3f& eulerDegrees = Vector3f(0, 0, 0),
                     float intensity = 1.0f)
    {
        GameObject* gameObject = CreateGameObjectWithComponents("light", {"Transform", "Light", nullptr});
        Keep(gameObject);
        Light& light = *static_cast<Light*>(gameObject->FindComponentOfExactClass(Light::kClassID));
        const float toRadians = 3.14159265358979f / 180.0f;
        gameObject->QueryTransform()->SetPositionAndRotation(position,
                                                             EulerToQuaternion(eulerDegrees * toRadians));
        light.SetType(type);
        light.SetIntensity(intensity);
        return light;
    }

    void Keep(Object* object)
    {
        m_Objects.push_back(object);
        m_ObjectIDs.push_back(object->GetInstanceID());
    }

    RecordingGfxDevice* m_Device = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};

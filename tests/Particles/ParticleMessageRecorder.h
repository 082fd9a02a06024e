#pragma once
// A component of these tests (ID 203) that logs the "OnParticleCollision" messages its game
// object hears as "<receiver> <other>"; when s_DestroyOnMessage is set, the first message
// destroys that object.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

#include <string>
#include <vector>

class GameObject;

class ParticleMessageRecorder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleMessageRecorder, Component, 203)
  public:
    ParticleMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static void InitializeClass();

    static std::vector<std::string> s_Log;
    static GameObject* s_DestroyOnMessage;

  protected:
    ~ParticleMessageRecorder() override = default;
};

#pragma once
// A component of these tests (ID 203, base Component) that logs the 2D collision and trigger
// messages its game object receives as "<message> <receiver> <other>".

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

#include <string>
#include <vector>

class Collider2D;

class Physics2DMessageRecorder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Physics2DMessageRecorder, Component, 203)
  public:
    Physics2DMessageRecorder(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();

    static std::vector<std::string> s_Log;
    // What each collision message showed its receiver.
    struct CollisionView
    {
        int pointCount = 0;
        Vector2f relativeVelocity;
    };
    static std::vector<CollisionView> s_Collisions;
    // When set, the first collision enter heard disables this collider (then forgets it).
    static Collider2D* s_DisableOnEnter;

  protected:
    ~Physics2DMessageRecorder() override = default;
};
VORNA_DECLARE_CLASS_REGISTRAR(Physics2DMessageRecorder)

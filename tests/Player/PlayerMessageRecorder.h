#pragma once
// A component of these tests (ID 203, base Component) that logs the player's messages it
// receives: "OnApplicationPause <name> 1", "OnApplicationQuit <name>", "OnLevelWasLoaded <name> 1";
// it may cancel the quit.
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

#include <string>
#include <vector>

class TestPlayerMessageRecorder : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TestPlayerMessageRecorder, Component, 203)
  public:
    TestPlayerMessageRecorder(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();

    static std::vector<std::string> s_Log;
    // Each recorder cancels the quit it hears of (as Application.CancelQuit would).
    static bool s_CancelQuit;

  protected:
    ~TestPlayerMessageRecorder() override = default;
};

VORNA_DECLARE_CLASS_REGISTRAR(TestPlayerMessageRecorder)

class GameObject;
// An active game object named `name` with a transform and a recorder.
GameObject* CreateRecordingGameObject(const char* name);

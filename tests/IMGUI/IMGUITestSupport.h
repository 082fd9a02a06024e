#pragma once

// The GUI tests' recording null device and sample shaders, plus the three immediate-mode GUI
// shaders, a fresh GUI state and a history for the passes the tests run. Every test leaves no hot
// control and a default GUI font behind.

#include "Runtime/IMGUI/ControlIDHistory.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIState.h"
#include "tests/GUI/GUITestSupport.h"

class IMGUITest : public GUITest
{
  protected:
    void SetUp() override;
    void TearDown() override;

    // An OnGUI pass of one event: the event becomes the state's current one, then the clip stack
    // and the state begin it with the history.
    void BeginPass(uint32_t type, const Vector2f& mouse = Vector2f(0, 0),
                   ControlIDHistory* history = nullptr);
    void EndPass();
    InputEvent& Event() { return m_State->GetCurrentEvent(); }

    static GUIContentRecord Content(const char* text, const char* tooltip = "", int image = 0);

    GUIState* m_State = nullptr;
    ControlIDHistory m_History;
};

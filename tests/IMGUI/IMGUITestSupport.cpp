/*
 * Gives each GUI test a fresh GUI state and lets it play one event at a time through it. Both
 * halves of a pass work on the state made in the set-up.
 */
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIResourcesState.h"

void IMGUITest::SetUp()
{
    GUITest::SetUp();
    LoadSampleShader("Internal-GUITextureClip.shader");
    LoadSampleShader("Internal-GUITextureClipText.shader");
    LoadSampleShader("Internal-GUITextureBlit.shader");
    m_State = CreateGUIState();
    GetGUIPersistentState().hotControl = 0;
    GetGUIPersistentState().hoverAllowed = true;
}

void IMGUITest::TearDown()
{
    DestroyGUIState();
    m_State = nullptr;
    // This state is reached without m_State and still used after DestroyGUIState, so it is reset
    // by hand.
    GetGUIPersistentState().hotControl = 0;
    GUIStyle::SetDefaultFont(nullptr);
    DestroyGUIResourcesForTesting();
    GUITest::TearDown();
}

void IMGUITest::BeginPass(uint32_t type, const Vector2f& mouse, ControlIDHistory* history)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = mouse;
    m_State->SetCurrentEvent(event);
    // Event() reads the state's current event, so that is set first.
    m_State->GetClipStack().BeginOnGUI(Event());
    m_State->BeginOnGUI(history != nullptr ? history : &m_History);
}

void IMGUITest::EndPass()
{
    // Ends in the reverse order of BeginPass.
    m_State->EndOnGUI();
    m_State->GetClipStack().EndOnGUI(Event());
}

GUIContentRecord IMGUITest::Content(const char* text, const char* tooltip, int image)
{
    GUIContentRecord content;
    content.text = UTF16String(text);
    content.tooltip = UTF16String(tooltip);
    content.image = image;
    return content;
}

/*
 * Feeds host events into the engine's input services. Window fingers are first scaled to the
 * engine view and renumbered, then join timeline touches in DeliverHostTouch, which keeps the
 * table of fingers now down and passes both the change and the full set on. Typed text and the
 * back key go by whether the on-screen keyboard is active. Scroll steps gather in a file-level
 * total, so EndScrollFrame has to be called after each frame.
 */
#include "Classes/Vorna/ShellInput.h"

#include "Platform/Host/HostClock.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/TouchInput.h"

#include <map>
#include <vector>

namespace
{
constexpr TouchViewHandle kMainView = 1;
// A screen holds no more fingers than the engine has slots; touches past that (a timeline whose
// touches never end) are refused, so each event's work stays bounded.
constexpr size_t kMaxShellTouches = kTouchSlotCount;
// Window fingers are numbered from here, above any timeline's touch IDs.
constexpr int kFrameTouchIDBase = 1 << 20;
constexpr const char* kScrollAxis = "Mouse ScrollWheel";
// The axis reads a tenth per wheel step, as a desktop mouse wheel gives.
constexpr float kScrollAxisPerStep = 0.1f;
// Wheel movement gathered since the last EndScrollFrame, already in axis units.
float s_ScrollThisFrame = 0.0f;

// The text without its last UTF-8 character.
std::string WithoutLastCharacter(std::string text)
{
    while (!text.empty())
    {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are removed until its
        // first byte has gone too. For "é" (C3 A9), A9 goes first and the loop ends after C3.
        const unsigned char last = (unsigned char)text.back();
        text.pop_back();
        if ((last & 0xC0) != 0x80)
            break;
    }
    return text;
}

// The touches on the screen, by the host's touch ID.
std::map<int, PlatformTouch>& ActiveTouches()
{
    static std::map<int, PlatformTouch> touches;
    return touches;
}

int32_t PhaseOf(HostTouch::Phase phase)
{
    switch (phase)
    {
    case HostTouch::kBegan:
        return kTouchBegan;
    case HostTouch::kMoved:
        return kTouchMoved;
    case HostTouch::kEnded:
        return kTouchEnded;
    case HostTouch::kCancelled:
        return kTouchCanceled;
    }
    return kTouchCanceled;
}
} // namespace

void DeliverHostTouch(const HostTouch& touch)
{
    std::map<int, PlatformTouch>& touches = ActiveTouches();
    auto found = touches.find(touch.id);
    // A move or an end needs a recorded start, since the table supplies the previous location. A
    // second begin for a finger already down is let through and overwrites its entry.
    if (found == touches.end() && touch.phase != HostTouch::kBegan)
    {
        WarningString(FormatString("Touch %d moved or ended without having begun; ignored", touch.id));
        return;
    }
    if (found == touches.end() && touches.size() >= kMaxShellTouches)
    {
        WarningString(FormatString("Touch %d began while %d touches are on the screen; ignored", touch.id,
                                   (int)touches.size()));
        return;
    }
    const HostClock* clock = GetActiveHostClock();
    PlatformTouch changed = {};
    changed.handle = (TouchHandle)(uint32_t)touch.id + 1; // 0 marks a free slot
    changed.view = kMainView;
    changed.phase = PhaseOf(touch.phase);
    changed.tapCount = 1;
    changed.timestamp = clock ? clock->GetTime() : 0.0;
    changed.location = Vector2f(touch.x, touch.y);
    // A new touch has no earlier place, so it starts with no movement.
    changed.previousLocation = found != touches.end() ? found->second.location : changed.location;
    touches[touch.id] = changed;

    // The full set still includes a touch that is just ending; it is erased only after the slots
    // have been updated, so the engine gets its last phase and place.
    std::vector<PlatformTouch> all;
    for (const auto& entry : touches)
        all.push_back(entry.second);
    UpdateTouchSlots({&changed, 1}, all);
    if (touch.phase == HostTouch::kEnded || touch.phase == HostTouch::kCancelled)
        touches.erase(touch.id);
}

void DeliverHostKey(const std::string& name, bool down)
{
    InputManager* input = GetInputManagerPtr();
    if (!input)
        return;
    const int key = StringToKey(name);
    if (key == 0)
    {
        WarningString(FormatString("'%s' is not a key name; ignored", name.c_str()));
        return;
    }
    input->SetKeyState(key, down);
}

void DeliverFrameTouch(const HostTouch& touch, int frameWidth, int frameHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0)
        return;
    ITouchInputHost& host = GetTouchInputHost();
    const Vector2f view = host.GetViewSize(host.GetMainVornaView());
    HostTouch mapped = touch;
    // Without the offset, finger 0 of the window and touch 0 of a timeline would share one table
    // entry and overwrite each other.
    mapped.id = kFrameTouchIDBase + touch.id;
    // In a frame 640 wide over a view 320 wide, x = 100 becomes 50. While the view has no size,
    // the frame's pixels are passed on unscaled.
    if (view.x > 0.0f && view.y > 0.0f)
    {
        mapped.x = touch.x * view.x / (float)frameWidth;
        mapped.y = touch.y * view.y / (float)frameHeight;
    }
    DeliverHostTouch(mapped);
}

void DeliverTypedText(const std::string& text)
{
    if (text.empty())
        return;
    if (KeyboardDelegate::Exists() && KeyboardDelegate::Instance().IsActive())
    {
        KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
        // Only a text that is exactly one backspace or newline is treated as a key; inside a
        // longer text these characters are appended like the rest.
        if (text == "\b")
            keyboard.SetText(WithoutLastCharacter(keyboard.GetText()));
        else if (text == "\n" && !keyboard.GetControls().multiline)
            keyboard.TextFieldShouldReturn();
        else
            keyboard.SetText(keyboard.GetText() + text);
        return;
    }
    if (InputManager* input = GetInputManagerPtr())
        input->SetInputString(input->GetInputString() + text);
}

void DeliverComposition(const std::string& text)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionString(text);
}

void DeliverScrollSteps(float steps)
{
    InputManager* input = GetInputManagerPtr();
    if (!input || steps == 0.0f)
        return;
    s_ScrollThisFrame += steps * kScrollAxisPerStep;
    // Passes the running total, not just this event's share: 2 steps and then 1 in the same frame
    // set the axis to 0.2 and then 0.3.
    input->SetAxisForFrame(kScrollAxis, s_ScrollThisFrame);
}

void EndScrollFrame()
{
    s_ScrollThisFrame = 0.0f;
}

bool DeliverBackKey()
{
    // Exists is checked first, so that asking about the back key does not go through Instance when
    // there is no keyboard.
    if (!KeyboardDelegate::Exists() || !KeyboardDelegate::Instance().IsActive())
        return false;
    KeyboardDelegate::Instance().TextInputCancel();
    return true;
}

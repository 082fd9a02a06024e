#include "Classes/Vorna/ShellInput.h"

#include "Platform/Host/HostClock.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"
#include "Runtime/Services/TouchInput.h"

#include <map>
#include <vector>

namespace
{
constexpr TouchViewHandle kMainView = 1;
// A screen holds no more fingers than the engine has slots; touches past that (a timeline whose
// touches never end) are refused, so each event's work stays bounded.
constexpr size_t kMaxShellTouches = kTouchSlotCount;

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
    changed.previousLocation = found != touches.end() ? found->second.location : changed.location;
    touches[touch.id] = changed;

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

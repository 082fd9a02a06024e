// The shell's touch delivery: what a timeline or window hands it reaches the engine's slots.
#include "Classes/Vorna/ShellInput.h"
#include "Platform/Host/HostApplicationDelegate.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/TouchInput.h"

#include <gtest/gtest.h>

namespace
{
HostTouch ShellTestTouch(int id, HostTouch::Phase phase)
{
    HostTouch touch;
    touch.id = id;
    touch.phase = phase;
    touch.x = 1.0f;
    touch.y = 2.0f;
    return touch;
}
} // namespace

// A timeline whose touches never end cannot pile up touches without bound: past the engine's
// slots a new touch is refused, and a freed place takes a new one again.
TEST(ShellInput, TouchesThatNeverEndAreBounded)
{
    InitializeTouchSlots();
    LogCapture capture;
    const int kBegun = kTouchSlotCount + 24;
    for (int id = 0; id < kBegun; ++id)
        DeliverHostTouch(ShellTestTouch(id, HostTouch::kBegan));
    EXPECT_EQ(GetActiveTouchCount(), (int)kTouchSlotCount);
    EXPECT_TRUE(capture.Contains("Touch " + std::to_string(kTouchSlotCount) + " began while " +
                                 std::to_string(kTouchSlotCount) + " touches are on the screen; ignored"));

    DeliverHostTouch(ShellTestTouch(0, HostTouch::kEnded));
    AdvanceTouchFrame();
    capture.Clear();
    DeliverHostTouch(ShellTestTouch(kBegun, HostTouch::kBegan));
    EXPECT_FALSE(capture.Contains("ignored"));
    for (int id = 1; id <= kBegun; ++id)
        DeliverHostTouch(ShellTestTouch(id, HostTouch::kCancelled));
    ShutdownTouchInput();
}

namespace
{
// An engine view of 240 x 160 points, as the touch slots see it.
class HalfSizeTouchHost : public ITouchInputHost
{
  public:
    TouchViewHandle GetMainVornaView() const override { return 1; }
    Vector2f GetViewSize(TouchViewHandle) const override { return Vector2f(240.0f, 160.0f); }
    Vector2f ConvertPoint(const Vector2f& point, TouchViewHandle, TouchViewHandle) const override
    {
        return point;
    }
    bool IsMultipleTouchEnabled() const override { return true; }
};

class ShellWindowInputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        InitKeyNames();
        m_Input = CreateObjectFromCode<InputManager>();
        SetManagerInTable(kInputManagerSlot, m_Input);
        KeyboardDelegate::Destroy();
    }
    void TearDown() override
    {
        KeyboardDelegate::Destroy();
        EndScrollFrame();
        SetManagerInTable(kInputManagerSlot, nullptr);
        DeleteObjectAndUnpersist(m_Input);
    }
    void ShowKeyboard(const char* text, bool multiline)
    {
        ShowOnScreenKeyboard(0, false, multiline, false, false, text, "");
        KeyboardDelegate::Instance().ShowUI();
    }
    InputManager* m_Input = nullptr;
};
} // namespace

// A window finger in frame pixels lands on the engine view where it is on the frame, and a timeline
// touch of the same number stays another touch.
TEST(ShellInput, WindowFingersMapFromTheFrameOntoTheView)
{
    HalfSizeTouchHost host;
    ITouchInputHost* previous = SetTouchInputHost(&host);
    const bool ownScreen = GetScreenManagerPtr() == nullptr;
    if (ownScreen)
        InitScreenManager();
    OnUpdateSurfaceSize(240, 160, kLandscapeLeft);
    InitializeTouchSlots();
    HostTouch finger = ShellTestTouch(0, HostTouch::kBegan);
    finger.x = 300.0f;
    finger.y = 80.0f;
    DeliverFrameTouch(finger, 480, 320);
    DeliverHostTouch(ShellTestTouch(0, HostTouch::kBegan));
    AdvanceTouchFrame();
    ASSERT_EQ(GetTouchCount(), 2);
    // The slots hold pixels of the screen, y up: the screen is as large as the view here.
    bool found = false;
    for (int i = 0; i < 2; ++i)
    {
        Touch touch;
        ASSERT_TRUE(GetTouchByIndex(i, touch));
        if (touch.position.x == 150.0f)
            found = touch.position.y == 160.0f - 40.0f;
    }
    EXPECT_TRUE(found);
    // Nothing to map onto before the first frame.
    DeliverFrameTouch(ShellTestTouch(1, HostTouch::kBegan), 0, 0);
    EXPECT_EQ(GetActiveTouchCount(), 2);
    ShutdownTouchInput();
    SetTouchInputHost(previous);
    if (ownScreen)
        ReleaseScreenManager();
    ResetScreenState();
}

TEST_F(ShellWindowInputTest, TypedTextReachesTheKeyboardWhileItIsUpElseTheInputString)
{
    DeliverTypedText("hé");
    DeliverTypedText("\b");
    EXPECT_EQ(m_Input->GetInputString(), "hé\b");

    ShowKeyboard("ab", false);
    DeliverTypedText("cé");
    EXPECT_EQ(KeyboardDelegate::Instance().GetText(), "abcé");
    // Backspace takes a whole character, even one of two bytes.
    DeliverTypedText("\b");
    DeliverTypedText("\b");
    EXPECT_EQ(KeyboardDelegate::Instance().GetText(), "ab");
    // Return is the one-line field's done key.
    DeliverTypedText("\n");
    EXPECT_FALSE(IsOnScreenKeyboardActive());
    EXPECT_TRUE(IsOnScreenKeyboardDone());
    EXPECT_EQ(KeyboardDelegate::Instance().GetText(), "ab");

    ShowKeyboard("line", true);
    DeliverTypedText("\n");
    DeliverTypedText("two");
    EXPECT_EQ(KeyboardDelegate::Instance().GetText(), "line\ntwo");
    EXPECT_TRUE(IsOnScreenKeyboardActive());
}

TEST_F(ShellWindowInputTest, CompositionScrollAndTheBackKey)
{
    DeliverComposition("かな");
    EXPECT_EQ(m_Input->GetCompositionString(), "かな");
    DeliverComposition("");
    EXPECT_EQ(m_Input->GetCompositionString(), "");

    // Wheel steps of one frame add up on the scroll axis, and are spent with the frame.
    DeliverScrollSteps(1.0f);
    DeliverScrollSteps(2.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse ScrollWheel"), 0.3f);
    m_Input->ResetInputAfterFrame();
    EndScrollFrame();
    DeliverScrollSteps(-1.0f);
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Mouse ScrollWheel"), -0.1f);

    // The back key closes a keyboard that is up, as its cancel button; else nothing takes it.
    EXPECT_FALSE(DeliverBackKey());
    ShowKeyboard("", false);
    EXPECT_TRUE(DeliverBackKey());
    EXPECT_FALSE(IsOnScreenKeyboardActive());
    EXPECT_TRUE(KeyboardDelegate::Instance().IsCanceled());
    EXPECT_FALSE(DeliverBackKey());
}

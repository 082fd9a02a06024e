/*
 * Exercises the on-screen keyboard through its free functions, the keyboard object and the single
 * KeyboardDelegate behind both. A request stores text and settings, ShowUI and KeyboardDidShow
 * bring the keyboard up, and done, cancel or a frame change ends it. The tests play the system's
 * part by calling those callbacks themselves. Since the delegate is shared, the fixture destroys
 * it around each test.
 */
#include "Runtime/Services/KeyboardDelegate.h"
#include "Runtime/Services/OnScreenKeyboard.h"

#include <gtest/gtest.h>

namespace
{
class KeyboardDelegateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        KeyboardDelegate::Destroy();
        // The setters are static and do not create the delegate, as the first test relies on when
        // it expects none to exist. The layout checks are worked out from this view and status bar
        // size.
        KeyboardDelegate::SetViewSize(320.0f, 480.0f);
        KeyboardDelegate::SetStatusBarHeight(20.0f);
        KeyboardDelegate::SetScreenDPI(326.0f);
    }
    void TearDown() override { KeyboardDelegate::Destroy(); }

    // The system keyboard coming up after a show, 216 points high at the bottom of the view.
    static void BringUp()
    {
        KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
        ASSERT_TRUE(keyboard.ShowUI());
        keyboard.KeyboardDidShow(Rectf(0.0f, 264.0f, 320.0f, 216.0f));
    }
};
} // namespace

TEST_F(KeyboardDelegateTest, NothingIsActiveOrDoneBeforeAKeyboardIsShown)
{
    EXPECT_FALSE(IsOnScreenKeyboardActive());
    EXPECT_FALSE(IsOnScreenKeyboardDone());
    // Starts with some text so that the check shows it being overwritten with an empty string.
    std::string text = "x";
    GetOnScreenKeyboardText(text);
    EXPECT_EQ(text, "");
    HideOnScreenKeyboard(); // no keyboard: nothing to hide
    EXPECT_FALSE(KeyboardDelegate::Exists());
}

TEST_F(KeyboardDelegateTest, DoneKeepsTheTypedTextAndCancelGivesBackTheInitialText)
{
    ShowOnScreenKeyboard(0, true, false, false, false, "start", "name");
    BringUp();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    EXPECT_TRUE(IsOnScreenKeyboardActive());
    keyboard.SetText("typed");
    keyboard.TextInputDone();
    std::string text;
    GetOnScreenKeyboardText(text);
    EXPECT_EQ(text, "typed");
    EXPECT_TRUE(IsOnScreenKeyboardDone());
    EXPECT_FALSE(IsOnScreenKeyboardActive());

    ShowOnScreenKeyboard(0, true, false, false, false, "again", "");
    BringUp();
    // The new request has cleared the done state left by the first one.
    EXPECT_FALSE(IsOnScreenKeyboardDone());
    keyboard.SetText("typed over");
    keyboard.TextInputCancel();
    GetOnScreenKeyboardText(text);
    EXPECT_EQ(text, "again");
    EXPECT_TRUE(keyboard.IsCanceled());
}

TEST_F(KeyboardDelegateTest, ShowingWhileUpHidesTheOldRequestFirst)
{
    ShowOnScreenKeyboard(0, true, false, false, false, "one", "");
    BringUp();
    // The keyboard is up already, so the new request becomes active without another BringUp.
    // Hiding the old one must not leave the new one marked as done.
    ShowOnScreenKeyboard(3, false, true, true, true, "two", "");
    const KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    EXPECT_FALSE(keyboard.IsDone());
    EXPECT_TRUE(keyboard.IsActive());
    EXPECT_EQ(keyboard.GetText(), "two");
    const KeyboardDelegate::Controls& controls = keyboard.GetControls();
    EXPECT_TRUE(controls.multiline);
    EXPECT_EQ(controls.keyboardType, 3);
    EXPECT_EQ(controls.autocorrection, KeyboardDelegate::kAutocorrectionNo);
    EXPECT_EQ(controls.appearance, KeyboardDelegate::kAppearanceAlert);
    EXPECT_TRUE(controls.secure);
}

TEST_F(KeyboardDelegateTest, HiddenInputFollowsTheKeyboardType)
{
    struct Row
    {
        const char* name;
        int type;
        bool multiline;
        bool hidden;
    };
    // Hiding the input is only a request. The number pad and multi-line text keep their visible
    // field and toolbar, and with them the default return key; the others get a Done key in place
    // of the toolbar.
    const Row rows[] = {
        {"default", 0, false, true},     {"URL", 3, false, true},        {"e-mail", 7, false, true},
        {"number pad", 4, false, false}, {"multi-line", 0, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts without a delegate, so no settings carry over from the row before.
        KeyboardDelegate::Destroy();
        SetOnScreenKeyboardInputHidden(true);
        ShowOnScreenKeyboard(row.type, true, row.multiline, false, false, "", "");
        BringUp();
        const KeyboardDelegate::Controls& controls = KeyboardDelegate::Instance().GetControls();
        EXPECT_EQ(KeyboardDelegate::Instance().IsInputHidden(), row.hidden);
        EXPECT_EQ(controls.toolbarHidden, row.hidden);
        EXPECT_EQ(controls.returnKey,
                  row.hidden ? KeyboardDelegate::kReturnKeyDone : KeyboardDelegate::kReturnKeyDefault);
    }
}

TEST_F(KeyboardDelegateTest, ControlsSitAboveTheKeyboardAndTheAreaCoversBoth)
{
    ShowOnScreenKeyboard(0, true, false, false, false, "", "");
    BringUp();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    const KeyboardDelegate::Controls& controls = keyboard.GetControls();
    // The toolbar's top is 264 - 48 - 20 = 196. The area runs from there to the bottom of the
    // view, 480 - 196 = 284 high, so it includes the gap of 20 between toolbar and keyboard.
    EXPECT_EQ(controls.toolbarFrame, Rectf(0.0f, 264.0f - 48.0f - 20.0f, 320.0f, 48.0f));
    EXPECT_FLOAT_EQ(controls.textFieldFrame.width, 320.0f - 54.0f - 100.0f);
    EXPECT_EQ(keyboard.QueryArea(), Rectf(0.0f, 196.0f, 320.0f, 284.0f));

    // This ends the delegate that the references above belong to, so the controls are fetched
    // again below.
    KeyboardDelegate::Destroy();
    ShowOnScreenKeyboard(0, true, true, false, false, "", "");
    BringUp();
    const KeyboardDelegate::Controls& multiline = KeyboardDelegate::Instance().GetControls();
    // Multi-line input leaves no gap: the toolbar sits at 264 - 48 = 216, directly on the
    // keyboard, and the text view's 75 points end where the toolbar begins, starting at 141.
    EXPECT_EQ(multiline.toolbarFrame, Rectf(0.0f, 216.0f, 320.0f, 48.0f));
    EXPECT_EQ(multiline.textViewFrame, Rectf(0.0f, 216.0f - 75.0f, 320.0f, 75.0f));
}

TEST_F(KeyboardDelegateTest, AKeyboardMovedBelowTheViewIsGoneButNotDone)
{
    ShowOnScreenKeyboard(0, true, false, false, false, "", "");
    BringUp();
    // A top edge at 480 equals the view height, so nothing of the keyboard is left in view. The
    // user has neither confirmed nor cancelled, so it is not done either.
    KeyboardDelegate::Instance().KeyboardDidChangeFrame(Rectf(0.0f, 480.0f, 320.0f, 216.0f));
    EXPECT_FALSE(IsOnScreenKeyboardActive());
    EXPECT_FALSE(IsOnScreenKeyboardDone());
}

TEST_F(KeyboardDelegateTest, AKeyboardObjectShownAgainKeepsItsSettingsAndText)
{
    // Constructing the object already makes the show request, so BringUp can follow directly.
    OnScreenKeyboard object("hello", 3, false, true, false, true, "where");
    BringUp();
    KeyboardDelegate::Instance().SetText("hello world");
    // Hiding through the object counts as done. Showing it again starts from the typed "hello
    // world", not from the initial "hello".
    object.SetActive(false);
    EXPECT_TRUE(object.IsDone());
    EXPECT_FALSE(object.IsActive());
    object.SetActive(true);
    EXPECT_TRUE(object.IsActive());
    EXPECT_EQ(object.GetText(), "hello world");
    const KeyboardDelegate::Controls& controls = KeyboardDelegate::Instance().GetControls();
    EXPECT_EQ(controls.keyboardType, 3);
    EXPECT_TRUE(controls.multiline);
    EXPECT_EQ(controls.appearance, KeyboardDelegate::kAppearanceAlert);
    {
        OnScreenKeyboard second("", 0, true, false, false, false, "");
    }
    // Destroying an object leaves the keyboard up.
    EXPECT_TRUE(IsOnScreenKeyboardActive());
}

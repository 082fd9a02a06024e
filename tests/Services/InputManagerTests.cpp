/*
 * Drives the input manager frame by frame and checks its axes, key states, joystick table and
 * serialized form. Key, stick and mouse state goes in first, UpdateAxes turns it into axis values,
 * and ResetInputAfterFrame then ends what lasts for a single frame. GoogleTest builds a new
 * fixture for each test, so each starts with its own manager and the default axes.
 */
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/TimeManager.h"
#include "tests/Services/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const int kRight = 275, kLeft = 276;

class InputManagerTest : public ::testing::Test
{
  protected:
    ScopedManager<InputManager> input{kInputManagerSlot};

    // Name and type are both needed, because names such as "Horizontal" occur once as a key axis
    // and once as a joystick axis. The result points into the manager's own list, so do not keep
    // it across a change to that list. It is null when nothing matches.
    InputAxis* FindAxis(const char* name, int type)
    {
        for (InputAxis& axis : input->GetAxes())
            if (axis.m_Name == name && axis.type == type)
                return &axis;
        return nullptr;
    }
    // Axes are updated before the reset, so that they still see the key states of the frame that
    // is ending.
    void Frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            input->UpdateAxes(dt);
            input->ResetInputAfterFrame();
        }
    }
};
} // namespace

TEST_F(InputManagerTest, DefaultAxesInOrder)
{
    const auto& axes = input->GetAxes();
    // A fatal check, because the loop below indexes the 15 names by the number of axes.
    ASSERT_EQ(axes.size(), 15u);
    const char* names[] = {
        "Horizontal",        "Vertical",   "Fire1",    "Fire2", "Fire3", "Jump",  "Mouse X", "Mouse Y",
        "Mouse ScrollWheel", "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump"};
    for (size_t i = 0; i < axes.size(); ++i)
        EXPECT_EQ(axes[i].m_Name, names[i]) << i;
    EXPECT_EQ(axes[0].positiveButton, kRight);
    EXPECT_EQ(axes[0].altNegativeButton, StringToKey("a"));
    // 323 is the code of "mouse 0"; 333, further down, is "joystick button 3".
    EXPECT_EQ(axes[2].altPositiveButton, 323);
    EXPECT_EQ(axes[5].altPositiveButton, 0);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_FLOAT_EQ(axes[10].dead, 0.19f);
    EXPECT_EQ(axes[14].positiveButton, 333);
}

TEST_F(InputManagerTest, KeyAxisSensitivityGravitySnapAndBothKeys)
{
    InputAxis* horizontal = FindAxis("Horizontal", InputAxis::kKeyOrMouseButton);
    ASSERT_NE(horizontal, nullptr);
    const float dt = 1.0f / 60.0f;

    input->SetKeyState(kRight, true);
    Frames(6, dt);
    // Six frames of 1/60 s make 0.1 s, so reaching 0.3 means a rate of 3 per second, or 0.05 per
    // frame. The raw value does not ramp and is 1 at once.
    EXPECT_NEAR(horizontal->value, 0.3f, 1e-5f);
    EXPECT_EQ(horizontal->rawValue, 1.0f);

    input->SetKeyState(kRight, false);
    Frames(3, dt);
    // After release the value falls at the same pace: 0.3 - 3 * 0.05 = 0.15.
    EXPECT_NEAR(horizontal->value, 0.15f, 1e-5f);
    // Three more frames would be enough to reach 0. Ten show that it stops there and does not
    // swing to the negative side.
    Frames(10, dt);
    EXPECT_EQ(horizontal->value, 0.0f);

    // Snap: the opposite key jumps to 0 first, then moves from there.
    input->SetKeyState(kRight, true);
    Frames(6, dt);
    input->SetKeyState(kRight, false);
    input->SetKeyState(kLeft, true);
    Frames(1, dt);
    EXPECT_EQ(horizontal->value, 0.0f);
    Frames(1, dt);
    EXPECT_NEAR(horizontal->value, -0.05f, 1e-6f);

    // With both keys held the raw value is 0, but the axis keeps its last value and does not fall
    // back as it does after a release.
    input->SetKeyState(kRight, true);
    Frames(2, dt);
    EXPECT_NEAR(horizontal->value, -0.05f, 1e-6f);
    EXPECT_EQ(horizontal->rawValue, 0.0f);

    // Delta time 0 (time scale 0) freezes key axes.
    Frames(5, 0.0f);
    EXPECT_NEAR(horizontal->value, -0.05f, 1e-6f);
}

TEST_F(InputManagerTest, JoystickAxisDeadZoneAndScaling)
{
    InputAxis* horizontal = FindAxis("Horizontal", InputAxis::kJoystickAxis);
    InputAxis* vertical = FindAxis("Vertical", InputAxis::kJoystickAxis);
    ASSERT_NE(horizontal, nullptr);
    // Values within the dead zone of 0.19 give 0, and the rest is stretched over what remains:
    // (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5. A stick at 1.5 would give about 1.62 and
    // is limited to 1.
    struct Row
    {
        float stick;
        float expected;
    } rows[] = {{0.1f, 0.0f}, {0.19f, 0.0f}, {0.595f, 0.5f}, {-0.595f, -0.5f}, {1.5f, 1.0f}, {-3.0f, -1.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.stick);
        // Joystick 2 feeds the merged row 0 that the default axes read.
        input->SetJoystickPosition(2, 0, row.stick);
        input->SetJoystickPosition(2, 1, row.stick);
        input->UpdateAxes(0.02f);
        EXPECT_NEAR(horizontal->value, row.expected, 1e-5f);
        // The vertical joystick axis is inverted, hence the opposite sign. The raw value below has
        // neither dead zone nor limit applied.
        EXPECT_NEAR(vertical->value, -row.expected, 1e-5f);
        EXPECT_FLOAT_EQ(horizontal->rawValue, row.stick);
    }
    // Writes outside the table are ignored; reads outside give 0.
    input->SetJoystickPosition(12, 0, 1.0f);
    input->SetJoystickPosition(-1, 0, 1.0f);
    input->SetJoystickPosition(0, 20, 1.0f);
    input->SetJoystickPosition(0, -1, 1.0f);
    EXPECT_EQ(input->GetJoystickPosition(12, 0), 0.0f);
    EXPECT_EQ(input->GetJoystickPosition(-1, -1), 0.0f);
}

TEST_F(InputManagerTest, GetAxisTakesTheLargestMagnitude)
{
    // The values are written directly and read without an UpdateAxes in between, which would
    // compute them again from the input state. The larger magnitude wins and keeps its sign, so
    // -0.7 beats 0.5. Names are case-sensitive, and an unknown one gives 0.
    FindAxis("Horizontal", InputAxis::kKeyOrMouseButton)->value = 0.5f;
    FindAxis("Horizontal", InputAxis::kJoystickAxis)->value = -0.7f;
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.7f);
    EXPECT_EQ(input->GetAxis("horizontal"), 0.0f);
    EXPECT_EQ(input->GetAxis("Nothing"), 0.0f);

    input->SetMouseDelta(Vector3f(4.0f, -2.0f, 1.0f));
    // A delta time of 0 still moves the mouse axes, unlike key axes: they take the movement
    // itself, here times 0.1, so 4 becomes 0.4.
    input->UpdateAxes(0.0f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse X"), 0.4f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse Y"), -0.2f);
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), 0.1f);

    // A scripted value stands beside the axes of its name for one frame.
    input->SetAxisForFrame("Mouse ScrollWheel", -0.5f);
    input->SetAxisForFrame("Scripted", 0.25f);
    // The scripted -0.5 wins over the axis's own 0.1 by magnitude; it does not replace or add to
    // it.
    EXPECT_FLOAT_EQ(input->GetAxis("Mouse ScrollWheel"), -0.5f);
    EXPECT_FLOAT_EQ(input->GetAxis("Scripted"), 0.25f);
    input->ResetInputAfterFrame();
    EXPECT_EQ(input->GetAxis("Scripted"), 0.0f);
}

TEST_F(InputManagerTest, KeyStatesWithinAndAcrossFrames)
{
    const int key = StringToKey("space");
    input->SetKeyState(key, true);
    // Pressed and released within one frame, the key still counts as held until the frame ends, so
    // a quick tap is not missed.
    input->SetKeyState(key, false);
    EXPECT_TRUE(input->GetKey(key));
    EXPECT_TRUE(input->GetKeyDown(key));
    EXPECT_TRUE(input->GetKeyUp(key));
    input->ResetInputAfterFrame();
    EXPECT_FALSE(input->GetKey(key));
    EXPECT_FALSE(input->GetKeyDown(key));

    // 570 is the first code past the last named key, 569.
    for (int bad : {-1, 570, 100000})
    {
        input->SetKeyState(bad, true);
        EXPECT_FALSE(input->GetKey(bad));
    }
    input->SetKeyState(323 + 10, true);
    EXPECT_TRUE(input->GetMouseButton(10)); // reaches a joystick key
    EXPECT_FALSE(input->GetMouseButton(-1));
    // 323 + 247 = 570, again just past the last key.
    EXPECT_FALSE(input->GetMouseButton(247));

    input->SetMousePosition(Vector2f(3.0f, 4.0f));
    // A full reset releases held keys but leaves the mouse position alone.
    input->ResetInput();
    EXPECT_FALSE(input->GetKey(333));
    EXPECT_EQ(input->GetMousePosition().x, 3.0f);
}

TEST_F(InputManagerTest, AxesRoundTripWithKeyNames)
{
    InputAxis custom("Custom");
    custom.positiveButton = StringToKey("joystick 3 button 7");
    custom.negativeButton = 37; // no name: written empty, read back as no key
    custom.gravity = 2.5f;
    custom.snap = true;
    custom.type = InputAxis::kJoystickAxis;
    custom.axis = 4;
    custom.joyNum = 3;
    input->GetAxes().push_back(custom);

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter memory(bytes);
    BinaryWriteSerializer writer(kNoTransferOptions);
    writer.GetStream().Init(memory);
    input->SerializeWrite(writer);
    ASSERT_TRUE(writer.GetStream().CompleteWriting());

    ScopedManager<InputManager> loaded{kInputManagerSlot};
    // The defaults are removed first, so the 16 axes counted below, 15 defaults and the custom
    // one, must come from the stream.
    loaded->GetAxes().clear();
    MemoryCacheReader source(bytes);
    BinaryReadSerializer reader(kNoTransferOptions);
    reader.GetStream().InitRead(source, 0, bytes.size());
    loaded->SerializeRead(reader);
    EXPECT_FALSE(reader.GetStream().IsOutOfRange());

    ASSERT_EQ(loaded->GetAxes().size(), 16u);
    const InputAxis& back = loaded->GetAxes().back();
    EXPECT_EQ(back.m_Name, "Custom");
    EXPECT_EQ(back.positiveButton, StringToKey("joystick 3 button 7"));
    EXPECT_EQ(back.negativeButton, 0);
    EXPECT_FLOAT_EQ(back.gravity, 2.5f);
    EXPECT_TRUE(back.snap);
    EXPECT_EQ(back.type, InputAxis::kJoystickAxis);
    EXPECT_EQ(back.axis, 4);
    EXPECT_EQ(back.joyNum, 3);
    EXPECT_EQ(loaded->GetAxes()[0].positiveButton, kRight);
}

TEST_F(InputManagerTest, FrameUpdateReadsTheTimeManagersDelta)
{
    InputAxis* horizontal = FindAxis("Horizontal", InputAxis::kKeyOrMouseButton);
    input->SetKeyState(kRight, true);
    input->UpdateAxes(); // no time manager: nothing moves
    EXPECT_EQ(horizontal->value, 0.0f);
    ScopedTestClock clock(10.0);
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    input->UpdateAxes(); // a fresh time manager's delta is 0.02
    // 0.02 s at 3 per second gives 0.06.
    EXPECT_NEAR(horizontal->value, 0.06f, 1e-6f);
}

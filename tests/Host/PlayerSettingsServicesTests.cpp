/*
 * Checks that the settings objects answer for the graphics device, the active colour space and the
 * pause state. The fixture gives each test its own PlayerSettings, and the tests then change what
 * surrounds it: the current graphics device, the manager table's slots and the player's pause
 * state. These outlive a single test, so a slot is changed back before the object in it is
 * deleted, and the device is destroyed in TearDown.
 */
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/SettingsServices.h"

#include <gtest/gtest.h>

namespace
{
// The host binary installs the player's modules: the settings services are the player record's.
class PlayerSettingsServicesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        // Linear is asked for throughout, so an answer of 0 below comes from the fallback to gamma
        // and not from the setting.
        m_Settings->m_ActiveColorSpace = 1;
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        DeleteObjectAndUnpersist(m_Settings);
    }

    PlayerSettings* m_Settings = nullptr;
};
} // namespace

TEST_F(PlayerSettingsServicesTest, TheDeviceAnswersForItsPresenceAndItsColourSpace)
{
    EXPECT_FALSE(GetSettingsServices().HasGraphicsDevice());
    EXPECT_EQ(m_Settings->GetDesiredColorSpace(), 0) << "no device: gamma";

    SetGfxDevice(new GfxDeviceNull());
    EXPECT_TRUE(GetSettingsServices().HasGraphicsDevice());
    EXPECT_EQ(m_Settings->GetDesiredColorSpace(), 0) << "a device without linear rendering: gamma";
    // Only the device's capability changes here, and that alone moves the answer from 0 to 1.
    GetGfxDevicePtr()->GetGraphicsCaps().hasLinearColorSpace = true;
    EXPECT_EQ(m_Settings->GetDesiredColorSpace(), 1);
}

// Below the player, the active colour space is the settings' desired one, -1 while there are none.
TEST_F(PlayerSettingsServicesTest, ThePlayersRecordAnswersTheActiveColourSpace)
{
    // Put back at the end of the test, before TearDown deletes m_Settings, or the table would go
    // on pointing at a deleted object.
    GameManager* previous = GetManagerFromTable(kPlayerSettingsSlot);
    SetManagerInTable(kPlayerSettingsSlot, nullptr);
    EXPECT_EQ(GetActiveColorSpace(), -1);
    SetManagerInTable(kPlayerSettingsSlot, m_Settings);
    EXPECT_EQ(GetActiveColorSpace(), 0) << "no device: gamma";
    SetGfxDevice(new GfxDeviceNull());
    GetGfxDevicePtr()->GetGraphicsCaps().hasLinearColorSpace = true;
    EXPECT_EQ(GetActiveColorSpace(), 1);
    SetManagerInTable(kPlayerSettingsSlot, previous);
}

TEST_F(PlayerSettingsServicesTest, RunningInTheBackgroundResumesThePlayer)
{
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    SetManagerInTable(kBuildSettingsSlot, build);
    ChangePauseState(kPlayerPausedInactive);
    // Fatal on purpose: the running state checked below proves something only if the player was
    // paused first.
    ASSERT_EQ(GetPauseState(), kPlayerPausedInactive);
    m_Settings->SetRunInBackground(true);
    EXPECT_EQ(GetPauseState(), kPlayerRunning);
    // The slot is emptied before the object in it is deleted.
    SetManagerInTable(kBuildSettingsSlot, nullptr);
    DeleteObjectAndUnpersist(build);
}

#include "Runtime/Player/PlayerSettings.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/SettingsServices.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

namespace
{
constexpr int kTexture2DClassID = 28;
} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(PlayerSettings, kConcreteClass, &PlayerSettings::InitializeClass,
                                            &PlayerSettings::PostInitializeClass, nullptr)
VORNA_IMPLEMENT_SERIALIZE(PlayerSettings)

PlayerSettings::PlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::InitializeClass()
{
    RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

void PlayerSettings::PostInitializeClass()
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->InstallDefaultCursor();
}

void PlayerSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

void PlayerSettings::FinishLoading(int mode)
{
    GlobalGameManager::FinishLoading(mode);
    if ((mode == 1 || mode == 2) && GetSettingsServices().HasGraphicsDevice())
        InstallDefaultCursor();
}

void PlayerSettings::InstallDefaultCursor()
{
    // The reference is a texture's: anything else the data names there is no cursor.
    Object* cursor = defaultCursor.Dereference();
    if (cursor && !IsDerivedFromClassID(cursor->GetClassID(), kTexture2DClassID))
        cursor = nullptr;
    SetDefaultCursor(cursor, cursorHotspot.x, cursorHotspot.y);
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

int PlayerSettings::GetDesiredColorSpace() const
{
    return GetSettingsServices().SupportsLinearColorSpace() ? m_ActiveColorSpace : 0;
}

void PlayerSettings::SetRunInBackground(bool value)
{
    if (value == runInBackground)
        return;
    runInBackground = value;
    if (value)
        GetSettingsServices().ChangePauseState(0);
}

PlayerSettings& GetPlayerSettings()
{
    return *GetPlayerSettingsPtr();
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerFromTable(kPlayerSettingsSlot));
}

#pragma once

// What the settings managers ask of the graphics device, textures, level-of-detail, the screen
// manager and the pause logic, which live in other subsystems. The null form answers "no device,
// no LOD manager" and changes nothing; the player installs the working form at start-up.

class SettingsServices
{
  public:
    virtual ~SettingsServices() = default;

    // Graphics device.
    virtual bool HasGraphicsDevice() { return false; }
    virtual bool SupportsLinearColorSpace() { return false; }
    // Textures: the global anisotropic filtering mode, and the global mipmap limit (textures
    // are reloaded when it changed).
    virtual void SetAnisotropicFiltering(int) {}
    virtual void SetGlobalTextureLimit(int) {}
    // The level-of-detail manager, which may be absent.
    virtual bool HasLODManager() { return false; }
    virtual void SetLODBias(float) {}
    virtual void SetMaximumLODLevel(int) {}
    // Applies the screen manager's current width, height, full-screen flag and refresh rate
    // again, so the display surface is rebuilt.
    virtual void ReapplyScreenResolution() {}
    // The player's pause state: 0 running.
    virtual void ChangePauseState(int) {}
};

// The installed services, or the null form.
SettingsServices& GetSettingsServices();
// Installs services (null reinstalls the null form); returns the previous ones (null for the
// null form). They must outlive their installation.
SettingsServices* SetSettingsServices(SettingsServices* services);

#pragma once

// What the settings managers ask of the graphics device and of the player's pause logic. Their
// texture, level-of-detail and screen settings go to those subsystems' own seams (ITextures,
// ICameras, IPlatformServices). The interface is its null form: no device, nothing changes.

class SettingsServices
{
  public:
    virtual ~SettingsServices() = default;

    // Graphics device.
    virtual bool HasGraphicsDevice() { return false; }
    virtual bool SupportsLinearColorSpace() { return false; }
    // The player's pause state: 0 running.
    virtual void ChangePauseState(int) {}
};

// The installed services, or the null form.
SettingsServices& GetSettingsServices();
// Installs services (null puts the null form back); returns the previous ones (null for the null
// form). They must outlive their installation.
SettingsServices* SetSettingsServices(SettingsServices* services);

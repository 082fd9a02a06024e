#pragma once

// What the settings managers ask of the graphics device, the screen and the player's pause logic.
// Their texture and level-of-detail settings go to those subsystems' own seams (ITextures,
// ICameras). The interface is its null form: no device, nothing changes. The player's record
// provides the player's answers.

class SettingsServices
{
  public:
    virtual ~SettingsServices() = default;

    // Graphics device.
    virtual bool HasGraphicsDevice() { return false; }
    virtual bool SupportsLinearColorSpace() { return false; }
    // The player's pause state: 0 running.
    virtual void ChangePauseState(int) {}
    // Applies the screen manager's current width, height, full-screen flag and refresh rate
    // again, so the display surface is rebuilt.
    virtual void ReapplyScreenResolution() {}
};

// The installed services, or the null form.
SettingsServices& GetSettingsServices();
// Installs services (null puts the null form back); returns the previous ones (null for the null
// form). They must outlive their installation.
SettingsServices* SetSettingsServices(SettingsServices* services);

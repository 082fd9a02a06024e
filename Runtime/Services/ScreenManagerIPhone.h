#pragma once

// The device form of the screen manager. The screen belongs to the shell: it reports its surface
// size and interface orientation, asks for the size to create its surface at, and recreates the
// surface when the engine requests another size. A requested size follows the orientation: a
// portrait one gets the taller side as height, a landscape one as width.
//
// The screen state is process-wide so that the shell's entry points work before the manager
// exists. Main thread only.

#include "Runtime/Services/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
  public:
    ScreenManagerIPhone() = default;

    void RequestSetResolution(int width, int height, bool fullScreen, int refreshRate) override;
    // The shell applies sizes by recreating its surface.
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    ScreenResolution GetCurrentResolution() const override;
    int GetScreenTimeout() const override;
    void SetScreenTimeout(int seconds) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void SetRequestedOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // Scripts cannot rotate the screen: only prints a console line.
    void SetScreenOrientation(int orientation) override;
};

// Whether (width, height) has the orientation's shape (taller for portrait, wider for
// landscape; any size for other values).
bool SizeFitsOrientation(int width, int height, int orientation);

// Entry points of the shell.
void OnUpdateSurfaceSize(int width, int height, int orientation);
void SetRenderingSize(int width, int height);
void GetTargetResolution(int* width, int* height);
// The size scripts or the settings asked for; false (and nothing written) while none is asked for.
bool GetRequestedResolution(int* width, int* height);
void GetSystemSurfaceSize(int* width, int* height);
void RequestResolution(unsigned width, unsigned height);
bool IsOrientationAllowed(int bit);
int GetRequestedOrientation();
// The shell's screen density (points per inch of its screen).
void SetScreenDPI(float dpi);

// Back to the start values (tests, a restarted player).
void ResetScreenState();

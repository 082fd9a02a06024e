#pragma once
// The rendering size the player settings' target resolution asks for on a screen of the given
// pixel size: fixed sizes for 5, 6 and 7, a fraction of the screen for 3 and 4 (smaller on the
// slow generations 7 and 8), else the screen size.

void ComputeTargetResolution(int targetResolution, int deviceGeneration, int screenWidth, int screenHeight,
                             int& width, int& height);
// The same from the loaded player settings and this device.
void ComputeTargetResolution(int screenWidth, int screenHeight, int& width, int& height);

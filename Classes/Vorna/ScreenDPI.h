#pragma once
// The main screen's dots per inch as the device reports them: 160 for a phone or pod, 130 for a
// pad (163 for generation 15, the small pad), times the screen's scale.
#include <string>

float ScreenDPIForDevice(const std::string& machine, int generation, float screenScale);
// This device's (SystemInfo's model and generation); the application controller asks once, at
// launch, and hands it to the screen manager and the keyboard.
float GetScreenDPI(float screenScale);

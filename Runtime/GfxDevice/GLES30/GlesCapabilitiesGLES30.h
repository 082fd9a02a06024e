#pragma once
// The capability detection of an OpenGL ES 3.0 context: what 3.0 guarantees is set without
// extension tests, the rest as on OpenGL ES 2.0. Main thread, with the context current.

struct DeviceCapabilities;

void DetectCapabilitiesGLES30(DeviceCapabilities& caps);

#pragma once
// What the current OpenGL ES context can do, read into the capability record before the device
// is made. Main thread, with the context current.

struct DeviceCapabilities;

// Driver strings, limits and GPU family into the record; prints "Renderer:", "Vendor:",
// "Version:" and the extension list.
void IdentifyGLDriver(DeviceCapabilities& caps);
// The steps both OpenGL ES detections share: shader level, lights, anisotropy, texture units and
// sizes, blend factors, and the DXT, PVRTC and ATC formats.
void DetectSharedCapabilitiesGLES(DeviceCapabilities& caps);
// The whole OpenGL ES 2.0 detection (the driver identification first).
void DetectCapabilitiesGLES20(DeviceCapabilities& caps);
// "Mesa 22.3.6" from "OpenGL ES 3.2 Mesa 22.3.6"; "n/a" when the text has another shape.
const char* ParseGLDriverVersion(const char* version, char* out, int outSize);
// Physical memory in MB rounded up to a power of two, divided by 4 (0 stays 0).
float VideoMemoryFromPhysicalMB(int physicalMB);

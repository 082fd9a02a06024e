#pragma once

class HostGLContext;

// A surfaceless context of the OpenGL ES version api (2 or 3), made on first use and kept to the
// end of the process, as the driver is; made current on every call. Null when the driver
// offers no such context.
HostGLContext* GetBenchGLContext(int api, int width, int height);

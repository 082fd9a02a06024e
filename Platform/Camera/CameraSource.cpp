/*
 * Holds the program's current camera source as a plain, unowned pointer, falling back to a static
 * null source while none is set.
 */
#include "Platform/Camera/CameraSource.h"

#include "Platform/Camera/NullCameraSource.h"

namespace
{
NullCameraSource s_NullCameraSource;
CameraSource* s_CameraSource = nullptr;
} // namespace

CameraSource& GetCameraSource()
{
    return s_CameraSource ? *s_CameraSource : s_NullCameraSource;
}

CameraSource* SetCameraSource(CameraSource* source)
{
    CameraSource* previous = s_CameraSource;
    s_CameraSource = source;
    return previous;
}

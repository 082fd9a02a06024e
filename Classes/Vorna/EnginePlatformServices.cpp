#include "Classes/Vorna/EnginePlatformServices.h"

#include "Runtime/Services/TouchInput.h"

void EnginePlatformServices::ResetTouchInput()
{
    ShutdownTouchInput();
}

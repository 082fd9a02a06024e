// Native end of an uncaught managed exception: on the main thread the player ends at once.
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Services/PlayerPrefs.h"

#include <cstdlib>

namespace
{
// The preferences are written first, so what the game saved since the last sync survives.
void UnhandledExceptionHandler_NativeUnhandledExceptionHandler()
{
    if (!CurrentThreadIsMainThread())
        return;
    PlayerPrefs::Sync();
    std::_Exit(EXIT_FAILURE);
}

const InternalCallBindingUnit s_UnhandledExceptionHandlerBindings(
    "UnhandledExceptionHandler",
    {
        {"VornaEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler",
         BindInternalCall<&UnhandledExceptionHandler_NativeUnhandledExceptionHandler>()},
    });
} // namespace

#pragma once
// Managed exceptions raised from native code. None of the Raise functions returns: each unwinds
// the native side as a ScriptingExceptionRaised, which the internal-call thunk (InternalCalls.h)
// catches and hands to the runtime as the call's pending exception, so destructors of the
// binding run and the managed caller sees the exception once the internal call returns.
// Messages are formatted printf-style and cut at 5119 bytes (never inside a UTF-8 character).
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdarg>

class ScriptingExceptionRaised
{
  public:
    explicit ScriptingExceptionRaised(ScriptingExceptionPtr exception);
    ScriptingExceptionRaised(ScriptingExceptionRaised&& other) noexcept;
    ScriptingExceptionRaised(const ScriptingExceptionRaised&) = delete;
    ScriptingExceptionRaised& operator=(const ScriptingExceptionRaised&) = delete;
    ~ScriptingExceptionRaised();

    // The managed exception; kept alive by a GC handle while this object lives.
    ScriptingExceptionPtr Exception() const;

  private:
    ScriptingGCHandle m_Handle;
};

// A new exception of the named class of the image with the message; an image or class that is
// missing, or a class that is no exception, gives a System.Exception with the message.
ScriptingExceptionPtr NewScriptingException(ScriptingImagePtr image, const char* nameSpace,
                                            const char* className, const char* message);

[[noreturn]] void RaiseScriptingException(ScriptingExceptionPtr exception);
[[noreturn]] void RaiseVornaException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseClassLibraryException(const char* nameSpace, const char* className, const char* format,
                                             ...) __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseSystemException(const char* className, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceExceptionEmpty();

// The pointer itself, or a raised NullReferenceException "(null)".
template <class T> T* EnsureNotNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("(null)");
    return pointer;
}
ScriptingObjectPtr EnsureNotNullReference(ScriptingObjectPtr reference);

// The engine assembly's image, whose classes VornaException and friends come from; set by the
// scripting manager when it loads the engine assembly (null before and after).
void SetScriptingEngineImage(ScriptingImagePtr image);
ScriptingImagePtr GetScriptingEngineImage();

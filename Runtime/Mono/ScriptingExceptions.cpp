#include "Runtime/Mono/ScriptingExceptions.h"

#include "Runtime/Mono/Internal/Utf8Truncation.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <cstdio>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/exception.h>

namespace
{
constexpr size_t kExceptionMessageBufferSize = 5120;

ScriptingImagePtr g_EngineImage = nullptr;

ScriptingMethodPtr FindStringConstructor(ScriptingClassPtr klass)
{
    MonoMethodDesc* description = mono_method_desc_new(":.ctor(string)", false);
    ScriptingMethodPtr constructor = mono_method_desc_search_in_class(description, klass);
    mono_method_desc_free(description);
    return constructor;
}

ScriptingExceptionPtr NewFromClass(ScriptingClassPtr klass, const char* message)
{
    ScriptingMethodPtr constructor = FindStringConstructor(klass);
    if (constructor == nullptr)
        return nullptr;
    ScriptingObjectPtr object = mono_object_new(mono_domain_get(), klass);
    void* args[] = {NewScriptingStringUtf8(message)};
    ScriptingObjectPtr thrown = nullptr;
    mono_runtime_invoke(constructor, object, args, &thrown);
    return thrown == nullptr ? reinterpret_cast<ScriptingExceptionPtr>(object) : nullptr;
}

void FormatExceptionMessage(char (&buffer)[kExceptionMessageBufferSize], const char* format, va_list args)
{
    int written = vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        buffer[0] = 0;
    else if (static_cast<size_t>(written) >= sizeof(buffer))
        buffer[TrimPartialUtf8Tail(buffer, sizeof(buffer) - 1)] = 0;
}
} // namespace

#define VORNA_RAISE_FORMATTED(image, nameSpace, className)                                                   \
    char buffer[kExceptionMessageBufferSize];                                                                \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    FormatExceptionMessage(buffer, format, args);                                                            \
    va_end(args);                                                                                            \
    RaiseScriptingException(NewScriptingException(image, nameSpace, className, buffer))

ScriptingExceptionRaised::ScriptingExceptionRaised(ScriptingExceptionPtr exception)
    : m_Handle(mono_gchandle_new(reinterpret_cast<ScriptingObjectPtr>(exception), false))
{
}

ScriptingExceptionRaised::ScriptingExceptionRaised(ScriptingExceptionRaised&& other) noexcept
    : m_Handle(other.m_Handle)
{
    other.m_Handle = 0;
}

ScriptingExceptionRaised::~ScriptingExceptionRaised()
{
    if (m_Handle != 0)
        mono_gchandle_free(m_Handle);
}

ScriptingExceptionPtr ScriptingExceptionRaised::Exception() const
{
    return reinterpret_cast<ScriptingExceptionPtr>(m_Handle != 0 ? mono_gchandle_get_target(m_Handle)
                                                                 : nullptr);
}

ScriptingExceptionPtr NewScriptingException(ScriptingImagePtr image, const char* nameSpace,
                                            const char* className, const char* message)
{
    ScriptingClassPtr klass = image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
    ScriptingExceptionPtr exception = nullptr;
    if (klass != nullptr && mono_class_is_subclass_of(klass, mono_get_exception_class(), false))
        exception = NewFromClass(klass, message);
    if (exception == nullptr)
        exception = NewFromClass(mono_get_exception_class(), message);
    return exception;
}

void RaiseScriptingException(ScriptingExceptionPtr exception)
{
    throw ScriptingExceptionRaised(exception);
}

void RaiseVornaException(const char* format, ...)
{
    VORNA_RAISE_FORMATTED(g_EngineImage, "VornaEngine", "VornaException");
}

void RaiseClassLibraryException(const char* nameSpace, const char* className, const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), nameSpace, className);
}

void RaiseSystemException(const char* className, const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), "System", className);
}

void RaiseIndexOutOfRangeException(const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), "System", "IndexOutOfRangeException");
}

void RaiseNullReferenceException(const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), "System", "NullReferenceException");
}

void RaiseArgumentException(const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), "System", "ArgumentException");
}

void RaiseSecurityException(const char* format, ...)
{
    VORNA_RAISE_FORMATTED(mono_get_corlib(), "System.Security", "SecurityException");
}

void RaiseNullReferenceExceptionEmpty()
{
    RaiseScriptingException(NewScriptingException(mono_get_corlib(), "System", "NullReferenceException", ""));
}

ScriptingObjectPtr EnsureNotNullReference(ScriptingObjectPtr reference)
{
    if (reference == nullptr)
        RaiseNullReferenceException("(null)");
    return reference;
}

void SetScriptingEngineImage(ScriptingImagePtr image)
{
    g_EngineImage = image;
}

ScriptingImagePtr GetScriptingEngineImage()
{
    return g_EngineImage;
}

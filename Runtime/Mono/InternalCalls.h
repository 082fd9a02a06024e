#pragma once
// Internal calls: native functions that managed methods declared `extern` reach by their name
// "Namespace.Class::Method". Every internal call is registered through BindInternalCall, whose
// thunk turns a raised managed exception (ScriptingExceptions.h) into the call's pending
// exception and never lets a C++ exception escape into managed frames.
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <exception>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace InternalCallDetail
{
void SetPending(const ScriptingExceptionRaised& raised) noexcept;
void SetPendingNativeFailure(const char* what) noexcept;

template <auto Function> struct Thunk;

template <class R, class... Args, R (*Function)(Args...)> struct Thunk<Function>
{
    static R Call(Args... args) noexcept
    {
        try
        {
            return Function(args...);
        }
        catch (const ScriptingExceptionRaised& raised)
        {
            SetPending(raised);
        }
        catch (const std::exception& failure)
        {
            SetPendingNativeFailure(failure.what());
        }
        catch (...)
        {
            SetPendingNativeFailure("unknown native failure");
        }
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};
} // namespace InternalCallDetail

// The address to register for a native internal-call function.
template <auto Function> const void* BindInternalCall()
{
    return reinterpret_cast<const void*>(&InternalCallDetail::Thunk<Function>::Call);
}

struct InternalCallEntry
{
    const char* name;
    const void* function;
};

// A binding unit: the internal calls of one managed class, collected by a static object in its
// source file and registered, with all other units, by RegisterInternalCalls.
class InternalCallBindingUnit
{
  public:
    InternalCallBindingUnit(const char* className, std::initializer_list<InternalCallEntry> entries);

    const char* className;
    std::vector<InternalCallEntry> entries;
};

// Registers one internal call with the runtime and records its name.
void RegisterInternalCall(const char* name, const void* function);
// Registers every binding unit, classes in case-insensitive name order; once, at runtime start.
void RegisterInternalCalls();
void RegisterScriptingBindings();
bool IsInternalCallRegistered(const std::string& name);

// The names "Namespace.Class::Method" of the internal calls declared in the image that have no
// registration, in declaration order. Types the runtime cannot load (a base type that does not
// resolve) are skipped and, with `unloadableTypes`, listed there.
std::vector<std::string> FindUnregisteredInternalCalls(ScriptingImagePtr image,
                                                       std::vector<std::string>* unloadableTypes = nullptr);

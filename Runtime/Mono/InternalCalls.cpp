#include "Runtime/Mono/InternalCalls.h"

#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Modules/ModuleTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/TypeDefinitionCheck.h"

#include <algorithm>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/tokentype.h>
#include <set>
#include <strings.h>

namespace
{
std::vector<const InternalCallBindingUnit*>& BindingUnits()
{
    static std::vector<const InternalCallBindingUnit*> units;
    return units;
}

using NameSet = std::set<std::string, std::less<>, StlLabelledAllocator<std::string, MemoryLabel::Mono>>;

NameSet& RegisteredNames()
{
    static NameSet names;
    return names;
}

std::string ClassFullName(ScriptingClassPtr klass)
{
    std::string name = mono_class_get_name(klass);
    ScriptingClassPtr outer = klass;
    while (ScriptingClassPtr nesting = mono_class_get_nesting_type(outer))
    {
        name = std::string(mono_class_get_name(nesting)) + "/" + name;
        outer = nesting;
    }
    const char* nameSpace = mono_class_get_namespace(outer);
    return (nameSpace != nullptr && nameSpace[0] != 0) ? std::string(nameSpace) + "." + name : name;
}
} // namespace

namespace InternalCallDetail
{
void SetPending(const ScriptingExceptionRaised& raised) noexcept
{
    if (ScriptingExceptionPtr exception = raised.Exception())
        mono_runtime_set_pending_exception(exception, false);
}

void SetPendingNativeFailure(const char* what) noexcept
{
    try
    {
        std::string message = std::string("Native failure in an internal call: ") + what;
        ScriptingExceptionPtr exception = NewScriptingException(GetScriptingEngineImage(), "VornaEngine",
                                                                "VornaException", message.c_str());
        if (exception != nullptr)
            mono_runtime_set_pending_exception(exception, false);
    }
    catch (...)
    {
        mono_runtime_set_pending_exception(
            mono_get_exception_execution_engine("Native failure in an internal call"), false);
    }
}
} // namespace InternalCallDetail

InternalCallBindingUnit::InternalCallBindingUnit(const char* className_,
                                                 std::initializer_list<InternalCallEntry> entries_)
    : className(className_), entries(entries_)
{
    BindingUnits().push_back(this);
}

void RegisterInternalCall(const char* name, const void* function)
{
    mono_add_internal_call(name, function);
    RegisteredNames().insert(name);
}

void RegisterInternalCalls()
{
    std::vector<const InternalCallBindingUnit*> units = BindingUnits();
    std::stable_sort(units.begin(), units.end(),
                     [](const InternalCallBindingUnit* a, const InternalCallBindingUnit* b)
                     { return strcasecmp(a->className, b->className) < 0; });
    for (const InternalCallBindingUnit* unit : units)
    {
        for (const InternalCallEntry& entry : unit->entries)
            RegisterInternalCall(entry.name, entry.function);
    }
}

void RegisterScriptingBindings()
{
    RegisterInternalCalls();
    RegisterModuleInternalCalls();
}

bool IsInternalCallRegistered(const std::string& name)
{
    const NameSet& names = RegisteredNames();
    if (names.count(name) != 0)
        return true;
    // A registration may name the signature, "Class::Method(int,string)".
    auto overload = names.lower_bound(name + "(");
    return overload != names.end() && overload->compare(0, name.size() + 1, name + "(") == 0;
}

std::vector<std::string> FindUnregisteredInternalCalls(ScriptingImagePtr image,
                                                       std::vector<std::string>* unloadableTypes)
{
    std::vector<std::string> missing;
    if (image == nullptr)
        return missing;
    const int typeCount = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row <= typeCount; ++row)
    {
        std::string why;
        if (!TypeDefinitionLoads(image, row, why))
        {
            if (unloadableTypes != nullptr)
                unloadableTypes->push_back("TypeDef row " + std::to_string(row) + ": " + why);
            continue;
        }
        ScriptingClassPtr klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row));
        if (klass == nullptr)
            continue;
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implementationFlags = 0;
            mono_method_get_flags(method, &implementationFlags);
            if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
                continue;
            std::string name = ClassFullName(klass) + "::" + mono_method_get_name(method);
            if (!IsInternalCallRegistered(name))
                missing.push_back(std::move(name));
        }
    }
    return missing;
}

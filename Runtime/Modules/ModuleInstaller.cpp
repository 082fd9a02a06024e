/*
 * Applies a record's changes at once and pushes a closure that reverses each one, so m_Undo works
 * as a stack that Uninstall pops from the back. The steps all end in the string form of Step,
 * which stores the readable line and the closure together. While a record installs, m_Current
 * holds its name as the prefix for those lines.
 */
#include "Runtime/Modules/ModuleInstaller.h"

#include <cstdlib>
#include <cxxabi.h>

namespace
{
// __cxa_demangle returns a malloc'd buffer or null, hence the copy into a string before the free,
// which accepts null. If demangling fails, the raw type name is used.
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}
} // namespace

void ModuleInstaller::Install(const EngineModuleRecord& record)
{
    m_Current = record.name;
    if (record.tableEntry != kNotInModuleTable)
    {
        const EngineModule entry = record.tableEntry;
        const ModuleRegistration previous = SetEngineModuleRegistration(entry, record.registration);
        // Captured by value, because the closure runs after these locals are gone.
        Step("table " + std::to_string(entry),
             [entry, previous] { SetEngineModuleRegistration(entry, previous); });
    }
    if (record.install)
        record.install(*this);
    m_Current = "";
}

void ModuleInstaller::Install(std::initializer_list<const EngineModuleRecord*> records)
{
    Install(std::span<const EngineModuleRecord* const>(records.begin(), records.size()));
}

void ModuleInstaller::Install(std::span<const EngineModuleRecord* const> records)
{
    for (const EngineModuleRecord* record : records)
        Install(*record);
}

void ModuleInstaller::Uninstall()
{
    while (!m_Undo.empty())
    {
        // Taken off first: an undo may not install again into this installer.
        std::function<void()> undo = std::move(m_Undo.back());
        m_Undo.pop_back();
        undo();
    }
    m_Steps.clear();
}

void ModuleInstaller::FillHook(PlayerLoopModuleHookSlot slot, PlayerLoopModuleHook hook)
{
    const PlayerLoopModuleHook previous = SetPlayerLoopModuleHook(slot, hook);
    Step("hook " + std::to_string(slot), [slot, previous] { SetPlayerLoopModuleHook(slot, previous); });
}

void ModuleInstaller::OnUninstall(std::function<void()> undo)
{
    Step(std::string("undo"), std::move(undo));
}

void ModuleInstaller::Step(const std::type_info& type, std::function<void()> undo)
{
    Step(TypeName(type), std::move(undo));
}

void ModuleInstaller::Step(const std::string& what, std::function<void()> undo)
{
    // The first character of m_Current is read here, so a record's name must not be null; an empty
    // one gives no prefix.
    m_Steps.push_back(*m_Current ? std::string(m_Current) + ": " + what : what);
    m_Undo.push_back(std::move(undo));
}

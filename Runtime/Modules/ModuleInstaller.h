#pragma once
// Installs module records (EngineModuleRecord.h) and undoes them: every seam it provides, hook it
// fills, table pair it sets and object it makes is put back or destroyed, last first, when it is
// uninstalled or goes. Main thread, at start-up and in tests; what it installs is read afterwards
// without a lock.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/PlayerLoopModuleHooks.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class ModuleInstaller
{
  public:
    ModuleInstaller() = default;
    ~ModuleInstaller() { Uninstall(); }
    ModuleInstaller(const ModuleInstaller&) = delete;
    ModuleInstaller& operator=(const ModuleInstaller&) = delete;

    void Install(const EngineModuleRecord& record);
    void Install(std::initializer_list<const EngineModuleRecord*> records);
    void Install(std::span<const EngineModuleRecord* const> records);
    // Undoes every step of every record, last first. The installer may install again afterwards.
    void Uninstall();

    // The steps a record's install takes.

    // Installs an implementation into a seam through its setter; the setter's previous value
    // comes back at uninstall.
    template <class Interface> void Provide(Interface* (*set)(Interface*), Interface* implementation)
    {
        Interface* previous = set(implementation);
        Step(typeid(Interface), [set, previous] { set(previous); });
    }
    // Fills one of the player loop's hook slots; its previous hook comes back at uninstall.
    void FillHook(PlayerLoopModuleHookSlot slot, PlayerLoopModuleHook hook);
    // An object that lives until uninstall, destroyed after what was installed later is undone.
    template <class T, class... Arguments> T& Make(Arguments&&... arguments)
    {
        T* object = new T(std::forward<Arguments>(arguments)...);
        Step(typeid(T), [object] { delete object; });
        return *object;
    }
    // Anything else the module must put back (its settings), run in its turn at uninstall.
    void OnUninstall(std::function<void()> undo);

    // What was installed, one line per step, for tests: "audio: table 5", "audio: AudioModule"
    // (an object made), "audio: IAudio" (a seam provided), "navigation: hook 11", "audio: undo".
    const std::vector<std::string>& GetSteps() const { return m_Steps; }

  private:
    void Step(const std::type_info& type, std::function<void()> undo);
    void Step(const std::string& what, std::function<void()> undo);

    const char* m_Current = "";
    std::vector<std::string> m_Steps;
    std::vector<std::function<void()>> m_Undo;
};

#pragma once
// The scripting manager of the CLI runtime: loads the engine and script assemblies of the
// bundle's "Managed" folder and answers class lookups for the registries. Main thread only.
#include "Runtime/Mono/IScriptingTypeProvider.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

class MonoManager : public ScriptingManager, public IScriptingTypeProvider
{
    VORNA_DECLARE_OBJECT_CLASS(MonoManager, GlobalGameManager, 116)
  public:
    // ReloadAssembly results.
    enum ReloadResult
    {
        kReloadSucceeded = 0,
        kScriptAssemblyFailed = 1,
        kEngineAssemblyFailed = 2,
    };

    MonoManager(MemoryLabel label, ObjectCreationMode mode);

    // File names inside the "Managed" folder: 0 the engine assembly, 1 never loaded, 2 and up
    // the script assemblies.
    void SetAssemblyNames(std::vector<std::string> names) { m_AssemblyNames = std::move(names); }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }

    // Loads the assemblies (once per player run; a second call is reported and still done).
    int ReloadAssembly();
    // Loading the manager loads the assemblies.
    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(MonoManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    ScriptingClassPtr FindClass(const char* assemblyName, const char* nameSpace, const char* name) override;
    ScriptingClassPtr ClassFromRuntimeType(ScriptingClassPtr handle) override { return handle; }
    ScriptingClassPtr FindClassInAssembly(const char* className, const char* nameSpace,
                                          const char* assemblyName);
    void LoadCommonClasses() override;
    void RebuildClassIDToScriptingClass() override;

    int GetAssemblyIndex(std::string_view assemblyName) const;
    int GetImageIndex(ScriptingImagePtr image) const;
    ScriptingImagePtr GetAssemblyImage(int index) const;
    ScriptingImagePtr GetEngineImage() const { return GetAssemblyImage(0); }

    // One bit per assembly name: bit 0 always, bit 1 never, others when the file exists.
    std::vector<bool> GetAvailableAssemblyMask() const;
    // Loads the masked assemblies that are not loaded yet; 1 when any of them failed, else 0.
    int LoadAssemblies(const std::vector<bool>& mask);

  protected:
    ~MonoManager() override;

  private:
    void BeginReloadAssembly();
    int EndReloadAssembly();
    void ClearClassTables();

    std::vector<ScriptingImagePtr> m_Images;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_ClassIDVTables;
    uint64_t m_ReloadStartTime = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(MonoManager)

template <class TransferFunction> void MonoManager::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::kIsRemapping)
    {
        // Each reference through the remapper, the set rebuilt from the results.
        ScriptSet remapped;
        for (PPtr<MonoScript> script : m_Scripts)
        {
            transfer.Transfer(script, "data");
            remapped.insert(script);
        }
        m_Scripts.swap(remapped);
    }
    else
    {
        transfer.Transfer(m_Scripts, "m_Scripts");
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    }
}

// The manager of table slot 5.
MonoManager& GetMonoManager();

// The engine class VornaEngine.<name> of the engine assembly; a miss that is not optional logs
// that the class couldn't be found.
ScriptingClassPtr FindEngineClass(const char* className, bool optional = false);
// A static method by class name (namespaces VornaEngine, VornaEditor, VornaEditorInternal
// in that order) and method name with any parameter count; null when either is missing.
ScriptingMethodPtr FindStaticMethodByClassName(const char* className, const char* methodName);
// A new wrapper object of the managed class of an engine class ID (no constructor runs); null
// when the class has none.
ScriptingObjectPtr NewScriptingObjectForClassID(int classID);

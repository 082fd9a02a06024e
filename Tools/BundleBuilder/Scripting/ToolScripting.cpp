/*
 * Brings the scripting runtime up once per process and then lets the text builder give script
 * components the fields of their script. StartToolScripting sets up the GUI module, the manager
 * and message tables and the runtime in that order, loads the assemblies, and last installs
 * s_ScriptComponentLayouts. From then on PrepareInstance binds a MonoBehaviour to the script its
 * text names. The state is kept in file-level variables, so success is remembered until the
 * process ends.
 */
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/FileTextSupport.h"
#include "Tools/BundleBuilder/Builder/InstanceLayouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <vector>

using nlohmann::ordered_json;

namespace
{
constexpr const char* kToolEngineAssembly = "VornaEngine.dll";

// A script component's layout is that of its script: the one its m_Script names.
class ScriptComponentLayouts : public IInstanceLayouts
{
  public:
    // True also means there was nothing to bind: another class, no m_Script field, or a null
    // reference. False comes only with error filled in.
    bool PrepareInstance(Object& object, const ordered_json& fields, PersistentManager& manager,
                         std::string& error) override
    {
        if (!object.IsDerivedFrom(MonoBehaviour::kClassID))
            return true;
        auto script = fields.find("m_Script");
        if (script == fields.end())
            return true;
        int32_t fileID = 0;
        int32_t pathID = 0;
        // at() throws on a missing key or a non-object, and get() on a value such as a string, so
        // one catch covers every malformed reference.
        try
        {
            fileID = script->at("m_FileID").get<int32_t>();
            pathID = script->at("m_PathID").get<int32_t>();
        }
        catch (const nlohmann::json::exception&)
        {
            error = "field 'm_Script': expected {\"m_FileID\", \"m_PathID\"}";
            return false;
        }
        // Only both zeros mean no script: {0, 5} goes on to be resolved.
        if (fileID == 0 && pathID == 0)
            return true;
        auto& behaviour = static_cast<MonoBehaviour&>(object);
        // Capturing starts before SetScript so that the first message it logs can be quoted in the
        // error below.
        LogCapture log;
        behaviour.SetScript(manager.FileAndPathIDToInstanceID(fileID, pathID));
        if (behaviour.GetInstance() == nullptr)
        {
            error = "m_Script names no script class the assemblies hold" +
                    (log.Entries().empty() ? std::string() : " (" + log.Entries().front().message + ")");
            return false;
        }
        return true;
    }
};

ScriptComponentLayouts s_ScriptComponentLayouts;
bool s_ToolScriptingStarted = false;
// The GUI's seams, so that script fields of GUI styles and offsets (a skin's) are written; kept
// for the process, as the runtime is.
ModuleInstaller& s_ToolModules = *new ModuleInstaller();

// VornaEngine.dll first, one unused name, then the folder's other assemblies by name.
std::vector<std::string> ToolAssemblyNames(const std::string& managedFolder)
{
    // With A.dll, B.dll and VornaEngine.dll in the folder the result is VornaEngine.dll, "",
    // A.dll, B.dll.
    std::set<std::string> entries;
    ListDirectory(managedFolder, entries);
    std::vector<std::string> names = {kToolEngineAssembly, ""};
    for (const std::string& entry : entries)
    {
        const std::string name = GetPathLastComponent(entry);
        if (name != kToolEngineAssembly && GetPathExtension(name) == "dll" && FileExists(entry))
            names.push_back(name);
    }
    // Sorting starts after the two fixed entries, which must keep positions 0 and 1.
    std::sort(names.begin() + 2, names.end());
    return names;
}
} // namespace

bool StartToolScripting(const std::string& managedFolder, std::string& error)
{
    // Once started, a later call succeeds without looking at its managedFolder.
    if (s_ToolScriptingStarted)
        return true;
    // Made absolute because the parent is taken below: a bare "Managed" has no parent part to use
    // as the data folder.
    const std::string folder = MakeAbsoluteAgainstWorkingDirectory(managedFolder);
    if (!FileExists(JoinPaths(folder, kToolEngineAssembly)))
    {
        error = "no " + std::string(kToolEngineAssembly) + " in " + folder;
        return false;
    }
    LogCapture log;
    s_ToolModules.Install(kGUIModule);
    InitializeManagerTable();
    CreateMessageDispatchTable();
    BuildMessageDispatchTable();
    if (!StartScriptingRuntime({folder}, folder))
    {
        error = "the scripting runtime did not start: " + JoinMessages(log);
        return false;
    }
    MonoManager* manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
    manager->SetAssemblyNames(ToolAssemblyNames(folder));
    // The manager finds its assemblies in the "Managed" folder of the data folder, only now.
    SetDataFolderPath(GetParentPath(folder));
    const int result = manager->ReloadAssembly();
    // Cleared before the result is checked, so the failure return leaves no data folder set
    // either.
    ClearDataFolderPath();
    // Only a failed engine assembly stops the start; any other result counts as started.
    if (result == MonoManager::kEngineAssemblyFailed)
    {
        error = "the engine assembly did not load: " + JoinMessages(log);
        return false;
    }
    // Reached only after every step succeeded, so a failed start installs no layouts and leaves
    // the flag false.
    SetInstanceLayouts(&s_ScriptComponentLayouts);
    s_ToolScriptingStarted = true;
    return true;
}

bool IsToolScriptingStarted()
{
    return s_ToolScriptingStarted;
}

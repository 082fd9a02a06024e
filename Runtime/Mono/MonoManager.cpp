#include "Runtime/Mono/MonoManager.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Strings/AbsoluteTime.h"
#include "Runtime/Mono/AssemblyStructureCheck.h"
#include "Runtime/Mono/Internal/ObjectModelBridge.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStaticCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Mono/TypeDefinitionCheck.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cstring>
#include <mono/metadata/assembly.h>
#include <mono/metadata/image.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/mono-gc.h>
#include <string_view>
#include <unordered_map>

VORNA_IMPLEMENT_OBJECT_CLASS(MonoManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(MonoManager)

namespace
{
constexpr const char* kManagedFolder = "Managed";
// The source file named by the failed-assembly log entry.
constexpr const char* kMonoManagerLogFile = "Runtime/Mono/MonoManager";

// Kept for wrapper creation by class ID without going through the manager.
MonoVTable* const* g_ClassIDToVTable = nullptr;
size_t g_ClassIDToVTableCount = 0;
bool g_AssemblyLoadHookInstalled = false;

void OnAssemblyLoaded(MonoAssembly* assembly, void*)
{
    IsPlatformAssemblyPath(mono_image_get_filename(mono_assembly_get_image(assembly)));
}

// Assembly names come from the bundle: they must name a file directly inside "Managed".
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The first type of the image the runtime could not load, or empty: one whose base type or
// interface names a type that does not exist would stop the runtime on its own assertion as soon
// as anything walks the image's classes.
std::string FindUnloadableAssemblyType(ScriptingImagePtr image)
{
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row <= rows; ++row)
    {
        std::string missing;
        if (!TypeDefinitionLoads(image, row, missing))
            return "TypeDef row " + std::to_string(row) + ": " + missing;
    }
    return {};
}

const char* AssemblyOfNamespace(const char* nameSpace)
{
    return strncmp(nameSpace, "System", 6) == 0 ? "mscorlib.dll" : "VornaEngine.dll";
}
} // namespace

// Only the manager in the table's slot owns the process-wide tables: a temporary object of the
// class (the data tools make them for layouts) leaves them to the running one.
MonoManager::MonoManager(MemoryLabel label, ObjectCreationMode mode) : ScriptingManager(label, mode, this)
{
    if (GetManagerFromTable(kMonoManagerSlot) != this)
        return;
    g_ClassIDToVTable = nullptr;
    g_ClassIDToVTableCount = 0;
}

MonoManager::~MonoManager()
{
    if (GetManagerFromTable(kMonoManagerSlot) != this)
        return;
    g_ClassIDToVTable = nullptr;
    g_ClassIDToVTableCount = 0;
    SetScriptingEngineImage(nullptr);
}

void MonoManager::FinishLoading(int)
{
    ReloadAssembly();
}

ScriptingImagePtr MonoManager::GetAssemblyImage(int index) const
{
    return (index >= 0 && static_cast<size_t>(index) < m_Images.size()) ? m_Images[static_cast<size_t>(index)]
                                                                        : nullptr;
}

int MonoManager::GetAssemblyIndex(std::string_view assemblyName) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i] == assemblyName)
            return static_cast<int>(i);
    }
    return -1;
}

int MonoManager::GetImageIndex(ScriptingImagePtr image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        if (image != nullptr && m_Images[i] == image)
            return static_cast<int>(i);
    }
    return -1;
}

ScriptingClassPtr MonoManager::FindClass(const char*, const char* nameSpace, const char* name)
{
    if (!IsScriptingRuntimeRunning())
        return nullptr;
    if (ScriptingClassPtr klass = mono_class_from_name(mono_get_corlib(), nameSpace, name))
        return klass;
    for (ScriptingImagePtr image : m_Images)
    {
        if (image == nullptr)
            continue;
        if (ScriptingClassPtr klass = mono_class_from_name(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

ScriptingClassPtr MonoManager::FindClassInAssembly(const char* className, const char* nameSpace,
                                                   const char* assemblyName)
{
    if (!IsScriptingRuntimeRunning())
        return nullptr;
    ScriptingImagePtr image = nullptr;
    const int index = GetAssemblyIndex(assemblyName);
    if (index >= 0)
    {
        image = GetAssemblyImage(index);
    }
    else
    {
        std::string name = assemblyName;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0)
            name.resize(name.size() - 4);
        MonoAssemblyName* parsed = mono_assembly_name_new(name.c_str());
        if (parsed != nullptr)
        {
            if (MonoAssembly* loaded = mono_assembly_loaded(parsed))
                image = mono_assembly_get_image(loaded);
            mono_assembly_name_free(parsed);
        }
    }
    return image != nullptr ? mono_class_from_name(image, nameSpace, className) : nullptr;
}

std::vector<bool> MonoManager::GetAvailableAssemblyMask() const
{
    std::vector<bool> mask(m_AssemblyNames.size(), false);
    if (!mask.empty())
        mask[0] = true;
    // A name listed again is loaded once, at its first place: the runtime would open it anew for
    // every entry. Later entries keep no image; lookups by name find the first.
    std::unordered_map<std::string_view, int> listings;
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
        if (i != 1)
            ++listings[m_AssemblyNames[i]];
    for (size_t i = 2; i < m_AssemblyNames.size(); ++i)
    {
        const std::string& name = m_AssemblyNames[i];
        int& listed = listings[name];
        if (listed == 0)
            continue;
        if (listed > 1)
            LogScriptingError("Script assembly \"" + name + "\" is listed " + std::to_string(listed) +
                                  " times by the scripting manager; it is loaded once",
                              0, GetInstanceID());
        listed = 0;
        if (name == m_AssemblyNames[0])
            continue;
        if (!IsPlainFileName(name))
        {
            LogScriptingError("Script assembly name \"" + name +
                                  "\" is not a file name inside the Managed folder; it is not loaded",
                              0, GetInstanceID());
            continue;
        }
        mask[i] = FileExists(JoinPaths(kManagedFolder, name));
        if (!mask[i])
        {
            LogScriptingError(
                "Script assembly \"" + JoinPaths(kManagedFolder, name) +
                    "\" is listed by the scripting manager but missing; its scripts will not run",
                0, GetInstanceID());
            NoteRequiredFileFailure(JoinPaths(kManagedFolder, name));
        }
    }
    return mask;
}

int MonoManager::LoadAssemblies(const std::vector<bool>& mask)
{
    int failed = 0;
    bool loadedEngineAssemblies = false;
    for (size_t i = 0; i < mask.size() && i < m_AssemblyNames.size(); ++i)
    {
        if (!mask[i])
            continue;
        if (m_Images.size() < i + 1)
            m_Images.resize(i + 1, nullptr);
        if (i < 2 && m_Images[i] != nullptr)
            continue;
        if (i < 2)
            loadedEngineAssemblies = true;
        m_Images[i] = nullptr;
        const std::string& name = m_AssemblyNames[i];
        const std::string relative = JoinPaths(kManagedFolder, name);
        const std::string absolute = MakeAbsolutePath(relative);

        std::string bytes;
        const bool read = IsPlainFileName(name) && ReadFileToString(absolute, bytes) && !bytes.empty();
        const std::string damage = read ? CheckAssemblyStructure(bytes.data(), bytes.size()) : std::string();
        if (!damage.empty())
        {
            // The runtime stops the process on several of these faults instead of failing the load.
            LogScriptingError("Script assembly '" + relative + "' is damaged: " + damage, 0, GetInstanceID());
            PrintScriptingConsole("Failed loading assembly %s\n", relative.c_str());
        }
        else if (read)
        {
            MonoImageOpenStatus status = MONO_IMAGE_OK;
            MonoImage* image = mono_image_open_from_data_with_name(
                bytes.data(), static_cast<uint32_t>(bytes.size()), true, &status, false, absolute.c_str());
            if (status != MONO_IMAGE_OK || image == nullptr)
            {
                PrintScriptingConsole("Failed loading assembly %s\n", relative.c_str());
            }
            else
            {
                PrintScriptingConsole("Loading %s into Vorna Child Domain\n", absolute.c_str());
                MonoAssembly* assembly =
                    mono_assembly_load_from_full(image, absolute.c_str(), &status, false);
                if (assembly == nullptr)
                {
                    PrintScriptingConsole("Failed loading assembly '%s'\n", relative.c_str());
                    mono_image_close(image);
                }
                else
                {
                    mono_image_close(image);
                    const std::string unloadable =
                        FindUnloadableAssemblyType(mono_assembly_get_image(assembly));
                    if (unloadable.empty())
                        m_Images[i] = mono_assembly_get_image(assembly);
                    else
                        LogScriptingError("Script assembly '" + relative + "' is damaged: " + unloadable, 0,
                                          GetInstanceID());
                }
            }
        }
        if (m_Images[i] == nullptr)
        {
            LogScriptingMessage("Loading script assembly \"" + relative + "\" failed!",
                                kScriptAssemblyErrorMode, 0, GetInstanceID(), kMonoManagerLogFile, 0);
            NoteRequiredFileFailure(relative);
            failed = 1;
        }
        else if (i == 0)
        {
            SetScriptingEngineImage(m_Images[0]);
            if (!InitializeScriptingObjectLayout(m_Images[0]))
                LogScriptingError("VornaEngine.Object of " + name + " lacks its wrapper fields", 0,
                                  GetInstanceID());
            for (const std::string& missing : FindUnregisteredInternalCalls(m_Images[0]))
                LogScriptingError("Internal call " + missing + " of " + name + " has no native registration",
                                  0, GetInstanceID());
        }
    }
    if (loadedEngineAssemblies)
        CallStaticMethodByClassName("UnhandledExceptionHandler", "RegisterUECatcher", nullptr);
    return failed;
}

void MonoManager::BeginReloadAssembly()
{
    PrintScriptingConsole("Begin MonoManager ReloadAssembly\n");
    WaitForBackgroundLoadingBeforeReload();
    m_ReloadStartTime = GetAbsoluteTime();
    if (!m_Images.empty())
        LogScriptingError("Reload Assembly may not be called multiple times in the player", 0,
                          GetInstanceID());

    ReleaseManagedObjectsBeforeReload();

    m_CommonClasses.Clear();
    m_MethodRegistry->Clear();
    m_TypeRegistry->Clear();
    for (ScriptingImagePtr& image : m_Images)
        image = nullptr;
    SetScriptingEngineImage(nullptr);

    if (!g_AssemblyLoadHookInstalled)
    {
        mono_install_assembly_load_hook(&OnAssemblyLoaded, nullptr);
        g_AssemblyLoadHookInstalled = true;
    }
}

void MonoManager::ClearClassTables()
{
    m_ClassIDToClass.clear();
    m_ClassToClassID.clear();
    m_ClassIDVTables.clear();
    g_ClassIDToVTable = nullptr;
    g_ClassIDToVTableCount = 0;
}

int MonoManager::ReloadAssembly()
{
    // Without a runtime the images would open but every class lookup would abort in the runtime.
    if (!m_AssemblyNames.empty() && !IsScriptingRuntimeRunning())
    {
        LogScriptingError("Script assemblies were not loaded: the scripting runtime is not running", 0,
                          GetInstanceID());
        return kEngineAssemblyFailed;
    }
    BeginReloadAssembly();
    std::vector<bool> engineOnly(m_AssemblyNames.size(), false);
    if (!engineOnly.empty())
        engineOnly[0] = true;
    const int failed = LoadAssemblies(engineOnly);
    CollectScriptingGarbage();
    if (failed != 0 || m_AssemblyNames.empty())
    {
        for (size_t i = 0; i < 2 && i < m_Images.size(); ++i)
            m_Images[i] = nullptr;
        SetScriptingEngineImage(nullptr);
        ClearClassTables();
        m_CommonClasses.Clear();
        return kEngineAssemblyFailed;
    }
    return EndReloadAssembly();
}

int MonoManager::EndReloadAssembly()
{
    const int result = LoadAssemblies(GetAvailableAssemblyMask());
    RebuildClassIDToScriptingClass();
    LoadCommonClasses();
    if (CountLiveObjectsOfClassID(kMonoBehaviourClassID) != 0)
        LogScriptingError("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0", 0,
                          GetInstanceID());
    if (CountLiveObjectsOfClassID(kMonoScriptClassID) != 0)
        LogScriptingError("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0", 0,
                          GetInstanceID());
    PrintScriptingConsole("- Completed reload, in %6.3f seconds\n",
                          AbsoluteTimeToNanoseconds(GetAbsoluteTime() - m_ReloadStartTime) * 1e-9);
    return result;
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    ScriptingManager::RebuildClassIDToScriptingClass();
    m_ClassIDVTables.assign(m_ClassIDToClass.size(), nullptr);
    for (size_t i = 0; i < m_ClassIDToClass.size(); ++i)
    {
        if (m_ClassIDToClass[i] != nullptr)
            m_ClassIDVTables[i] = mono_class_vtable(GetScriptingRootDomain(), m_ClassIDToClass[i]);
    }
    g_ClassIDToVTable = m_ClassIDVTables.data();
    g_ClassIDToVTableCount = m_ClassIDVTables.size();
}

void MonoManager::LoadCommonClasses()
{
    for (int i = 0; i < kCommonScriptingClassDescriptionCount; ++i)
    {
        const CommonScriptingClassDescription& entry = kCommonScriptingClassDescriptions[i];
        const char* assembly = AssemblyOfNamespace(entry.nameSpace);
        void* value = nullptr;
        switch (entry.lookup)
        {
        case kCommonLookupRequiredClass:
        case kCommonLookupOptionalClass:
            value = m_TypeRegistry->FindClass(assembly, entry.nameSpace, entry.className);
            if (value == nullptr && entry.lookup == kCommonLookupRequiredClass)
                LogScriptingError(std::string("Unable to find type [") + assembly + "]" + entry.nameSpace +
                                      "." + entry.className,
                                  0, GetInstanceID());
            break;
        case kCommonLookupEngineImageClass:
            value = FindEngineClass(entry.className, false);
            break;
        case kCommonLookupAnyAssemblyClass:
            value = FindClass(nullptr, entry.nameSpace, entry.className);
            break;
        case kCommonLookupRequiredMethod:
        case kCommonLookupOptionalMethod:
            value = m_MethodRegistry->FindMethodInAssembly(assembly, entry.nameSpace, entry.className,
                                                           entry.methodName, 0);
            if (value == nullptr && entry.lookup == kCommonLookupRequiredMethod)
                LogScriptingError(std::string("Unable to find method ") + entry.methodName + " in [" +
                                      assembly + "]" + entry.nameSpace + "." + entry.className,
                                  0, GetInstanceID());
            break;
        case kCommonLookupEnum:
            value = mono_get_enum_class();
            break;
        case kCommonLookupSingleArray:
            value = mono_array_class_get(mono_get_single_class(), 1);
            break;
        }
        m_CommonClasses.entries[entry.index] = value;
    }
    CheckManagedRecordLayouts();

    ScriptingMethodRecord* setProjectFolder =
        m_CommonClasses.Method(kCommonMethodStackTraceUtility_SetProjectFolder);
    if (setProjectFolder == nullptr || !CheckCurrentThreadAttachedToScripting())
        return;
    std::string folder = GetCurrentDirectoryPath();
    if (!folder.empty())
        folder += '/';
    void* args[] = {NewScriptingStringUtf8(folder.c_str())};
    MonoObject* thrown = nullptr;
    mono_runtime_invoke(setProjectFolder->method, nullptr, args, &thrown);
    if (thrown != nullptr)
        LogScriptingException(thrown, 0);
}

MonoManager& GetMonoManager()
{
    return static_cast<MonoManager&>(GetScriptingManager());
}

ScriptingClassPtr FindEngineClass(const char* className, bool optional)
{
    ScriptingImagePtr image = IsScriptingManagerPresent() ? GetMonoManager().GetEngineImage() : nullptr;
    ScriptingClassPtr klass =
        image != nullptr ? mono_class_from_name(image, "VornaEngine", className) : nullptr;
    if (klass == nullptr && !optional)
        LogScriptingError(std::string("Mono Class ") + className +
                          " couldn't be found! This might lead to random crashes later on!");
    return klass;
}

ScriptingMethodPtr FindStaticMethodByClassName(const char* className, const char* methodName)
{
    if (!IsScriptingManagerPresent())
        return nullptr;
    for (const char* nameSpace : {"VornaEngine", "VornaEditor", "VornaEditorInternal"})
    {
        if (ScriptingClassPtr klass = GetMonoManager().FindClass(nullptr, nameSpace, className))
            return mono_class_get_method_from_name(klass, methodName, -1);
    }
    return nullptr;
}

ScriptingObjectPtr NewScriptingObjectForClassID(int classID)
{
    if (classID < 0 || static_cast<size_t>(classID) >= g_ClassIDToVTableCount ||
        g_ClassIDToVTable[classID] == nullptr)
        return nullptr;
    return mono_object_new_specific(g_ClassIDToVTable[classID]);
}

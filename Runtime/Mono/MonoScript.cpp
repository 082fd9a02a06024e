/*
 * Turns the names stored in a script into a managed class and keeps one reference to the cache
 * built for it. Init only stores the names and registers the script; RebuildScriptCache does the
 * lookup later, from ThreadAwake on an attached thread or from FinishLoading. A script whose class
 * isn't found still gets a cache, with a status that says so.
 */
#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(MonoScript, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(MonoScript)

namespace
{
constexpr int kFinishLoadingSkipsScriptCacheBit = 2;
}

MonoScript::MonoScript(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode) {}

MonoScript::~MonoScript()
{
    MonoScriptCache::Release(m_ScriptCache);
}

MonoScript* MonoScript::CreateForClass(ScriptingClassPtr klass)
{
    MonoScript* script = CreateObjectFromCode<MonoScript>(MemoryLabel::BaseObject);
    if (script == nullptr)
        return nullptr;
    script->Reset();
    // The names must be set before FinishLoading, which looks the class up by them.
    script->InitFromClass(klass);
    script->FinishLoading(kFinishLoadingFromCode);
    return script;
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    // Mono's image name has no file extension, while assemblies are named by file here: image
    // "Game" is stored as "Game.dll". A null class leaves all names empty.
    const char* nameSpace = klass != nullptr ? mono_class_get_namespace(klass) : "";
    const std::string assembly =
        klass != nullptr ? AddPathExtension(mono_image_get_name(mono_class_get_image(klass)), "dll")
                         : std::string();
    Init("", klass != nullptr ? mono_class_get_name(klass) : "", nameSpace != nullptr ? nameSpace : "",
         assembly, false);
}

// Leaves m_ScriptCache alone, so the script keeps its former class until the next
// RebuildScriptCache.
void MonoScript::Init(std::string_view scriptText, std::string_view className, std::string_view nameSpace,
                      std::string_view assemblyName, bool isEditorScript)
{
    SetScriptDefault(scriptText);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = 0;
    if (IsScriptingManagerPresent())
        GetScriptingManager().AddScript(GetInstanceID());
}

void MonoScript::RebuildScriptCache()
{
    ScriptingClassPtr klass = nullptr;
    if (IsScriptingManagerPresent())
        klass = GetMonoManager().FindClassInAssembly(m_ClassName.c_str(), m_Namespace.c_str(),
                                                     m_AssemblyName.c_str());
    SetScriptCacheForClass(klass);
}

void MonoScript::SetScriptCacheForClass(ScriptingClassPtr klass)
{
    // May free the old cache, so a pointer taken earlier from GetScriptCache must not be used
    // afterwards.
    MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = BuildAndRetainMonoScriptCache(klass, GetInstanceID());
}

ScriptingClassPtr MonoScript::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr;
}

int MonoScript::GetScriptCacheStatus() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetStatus() : kScriptStatusBuilding;
}

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

// Mode 2 keeps a cache that is already there; mode 1, or a null cache, rebuilds.
void MonoScript::FinishLoading(int mode)
{
    TextAsset::FinishLoading(mode);
    // A script read on the loading thread built its cache there, unless that thread could not
    // enter the runtime.
    if ((mode & kFinishLoadingSkipsScriptCacheBit) == 0 || m_ScriptCache == nullptr)
        RebuildScriptCache();
}

void MonoScript::ThreadAwake()
{
    // The lookup calls into Mono, which needs an attached thread.
    if (IsCurrentThreadAttachedToScripting())
        RebuildScriptCache();
}

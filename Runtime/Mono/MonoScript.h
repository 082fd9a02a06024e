#pragma once
// A script asset: names a managed script class by assembly, namespace and class name, and holds
// one reference of that class's shared script cache.
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/TextAsset.h"

#include <cstdint>
#include <string>
#include <string_view>

class MonoScriptCache;

class MonoScript : public TextAsset
{
    VORNA_DECLARE_OBJECT_CLASS(MonoScript, TextAsset, 115)
  public:
    MonoScript(MemoryLabel label, ObjectCreationMode mode);

    // A script made at run time for a class no loaded script names.
    static MonoScript* CreateForClass(ScriptingClassPtr klass);
    void InitFromClass(ScriptingClassPtr klass);
    void Init(std::string_view scriptText, std::string_view className, std::string_view nameSpace,
              std::string_view assemblyName, bool isEditorScript);

    // Finds the class by its names and takes the cache of that class (or of a missing class).
    void RebuildScriptCache();
    void SetScriptCacheForClass(ScriptingClassPtr klass);

    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ScriptingClassPtr GetScriptClass() const;
    // -1 without a cache.
    int GetScriptCacheStatus() const;
    // "Namespace.ClassName", or the class name alone in the global namespace.
    std::string GetScriptFullClassName() const;
    const std::string& GetScriptClassName() const { return m_ClassName; }
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int32_t order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    void FinishLoading(int mode) override;
    void ThreadAwake() override;
    bool SkipReferenceTracking() const override { return true; }
    const std::string& GetPathName() const override { return m_ClassName; }

    VORNA_DECLARE_SERIALIZE(MonoScript)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~MonoScript() override;

  private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};

VORNA_DECLARE_CLASS_REGISTRAR(MonoScript)

// The script text and path of the text asset are not part of a script's data.
template <class TransferFunction> void MonoScript::SerializeFields(TransferFunction& transfer)
{
    transfer.SetVersion(4);
    NamedObject::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 16);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 16);
    transfer.Transfer(m_ClassName, "m_ClassName", 16);
    transfer.Transfer(m_Namespace, "m_Namespace", 16);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 16);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
}

#pragma once

// The global manager that finds shaders by name: a serialized list of (shader, name) pairs with
// an index by name, and a fixed table of former shader names so texts and scripts written for
// them still find their shaders. Also the lookup the shader builder uses for fallbacks,
// dependencies and use-passes. Main thread.

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/IShaderDependencies.h"
#include "Runtime/Shaders/Shader.h"

#include <map>
#include <string>
#include <vector>

class NameToObjectMap
{
  public:
    typedef std::map<PPtr<Shader>, std::string> ObjectToName;
    typedef std::multimap<std::string, PPtr<Shader>> NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }

    // Among the live shaders of that exact name, the last that is not hidden and unsaved (hide
    // flags 1, 4 and 8), else the first live one; null when none.
    Shader* Find(const std::string& name) const;
    void RebuildNameIndex();

    // The serialized part, by shader reference.
    ObjectToName& GetObjectToName() { return m_ObjectToName; }
    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }
    const NameToObject& GetNameIndex() const { return m_NameToObject; }

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_ObjectToName, "m_ObjectToName");
        if constexpr (TransferFunction::kIsReading)
            RebuildNameIndex();
    }

  private:
    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

class ScriptMapper : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94)
  public:
    ScriptMapper(MemoryLabel label, ObjectCreationMode mode);

    bool SkipReferenceTracking() const override { return true; }

    // The shader of the name, else of its former name's replacement; null when none.
    Shader* FindShader(const std::string& name) const;
    // The replacement of a former shader name (exact comparison), or null.
    static const char* GetAlternativeShaderName(const std::string& name);

    NameToObjectMap& GetShaders() { return m_Shaders; }

    VORNA_DECLARE_SERIALIZE(ScriptMapper)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.SetVersion(1);
        transfer.Transfer(m_Shaders, "m_Shaders");
    }

  protected:
    ~ScriptMapper() override;

  private:
    NameToObjectMap m_Shaders;
};

VORNA_DECLARE_CLASS_REGISTRAR(ScriptMapper)

// The manager in the table's script-mapper slot, or null.
ScriptMapper* GetScriptMapperPtr();

// A fallback, dependency or use-pass shader by name. Baked: only among the asking shader's
// recorded dependencies (by name or former name); otherwise the script mapper's answer, which
// is appended to the dependencies when new. The shader found is parsed if it waits for it; the
// current shader name is kept.
Shader* FindDependencyShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);

// A shader's build's lookup over the shader's list of dependency shaders, through
// FindDependencyShader.
class ShaderDependencyLookup : public Shadeline::IShaderDependencies
{
  public:
    ShaderDependencyLookup(std::vector<PPtr<Shader>>& dependencies, bool baked)
        : m_Dependencies(dependencies), m_Baked(baked)
    {
    }

    void BeginBuild() override;
    bool Find(const std::string& name, const Shadeline::ParsedShader*& form) override;

  private:
    std::vector<PPtr<Shader>>& m_Dependencies;
    bool m_Baked;
};

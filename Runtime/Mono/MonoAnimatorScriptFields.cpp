/*
 * Tells the animator where a script component's fields lie in memory. The component is narrowed to
 * a MonoBehaviour, and its managed instance together with the instance size of its class becomes
 * one byte range. A single stateless object answers, and its address is handed to the installer.
 */
#include "Runtime/Mono/MonoAnimatorScriptFields.h"

#include "Runtime/Animator/IAnimatorScriptFields.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"

#include <mono/metadata/class.h>

namespace
{
class MonoAnimatorScriptFields final : public IAnimatorScriptFields
{
  public:
    bool GetInstanceRange(Component& script, const uint8_t*& base, size_t& size) override
    {
        MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(&script);
        if (behaviour == nullptr)
            return false;
        ScriptingObjectPtr instance = behaviour->GetInstance();
        ScriptingClassPtr klass = behaviour->GetScriptClass();
        if (instance == nullptr || klass == nullptr)
            return false;
        // Mono counts the object header in this size, which fits a base that points at the object
        // itself. The outputs are written only after this last check, so a false result leaves
        // them untouched.
        const int32_t instanceSize = mono_class_instance_size(klass);
        if (instanceSize <= 0)
            return false;
        base = reinterpret_cast<const uint8_t*>(instance);
        size = static_cast<size_t>(instanceSize);
        return true;
    }
};

MonoAnimatorScriptFields s_MonoAnimatorScriptFields;
} // namespace

void ProvideMonoAnimatorScriptFields(ModuleInstaller& installer)
{
    installer.Provide(&SetAnimatorScriptFields,
                      static_cast<IAnimatorScriptFields*>(&s_MonoAnimatorScriptFields));
}

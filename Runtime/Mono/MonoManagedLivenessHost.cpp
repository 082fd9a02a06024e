#include "Runtime/Mono/MonoManagedLivenessHost.h"

#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/AssetCollectionClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/IScriptGUI.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/TypeDefinitionCheck.h"
#include "Runtime/Objects/ManagedLivenessHost.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>
#include <mono/metadata/tokentype.h>

#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{
constexpr uint32_t kFieldStatic = 0x10;
constexpr uint32_t kFieldLiteral = 0x40;

// Generic definitions (and classes nested in them) have no statics of their own to read.
bool IsGenericDefinition(MonoClass* klass)
{
    for (MonoClass* outer = klass; outer != nullptr; outer = mono_class_get_nesting_type(outer))
    {
        if (strchr(mono_class_get_name(outer), '`') != nullptr)
            return true;
    }
    return false;
}

// The struct class of a value held inline that may hold references: not a primitive, an enum
// or a pointer; null for everything else.
MonoClass* InlineStructClass(MonoType* type)
{
    const int kind = mono_type_get_type(type);
    if (kind != MONO_TYPE_VALUETYPE && kind != MONO_TYPE_GENERICINST)
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(type);
    if (klass == nullptr || !mono_class_is_valuetype(klass) || mono_class_is_enum(klass))
        return nullptr;
    return klass;
}

class MonoManagedLivenessHost : public ManagedLivenessHost
{
  public:
    bool BeginWalk(size_t expectedObjects) override
    {
        if (!IsScriptingRuntimeRunning() || !IsScriptingManagerPresent())
            return false;
        m_EngineObjectClass = GetScriptingManager().GetCommonClasses().Class(kCommonClassObjectSecondEntry);
        if (m_EngineObjectClass == nullptr)
            return false;
        m_StyleClass = GetScriptingManager().GetCommonClasses().Class(kCommonClassGUIStyle);
        m_Visited.clear();
        m_Visited.reserve(expectedObjects);
        return true;
    }

    void MarkFromRoots(Marker& marker) override
    {
        MonoManager& manager = GetMonoManager();
        MonoDomain* domain = mono_domain_get();
        for (int index = 0; index < static_cast<int>(manager.GetAssemblyNames().size()); ++index)
        {
            ScriptingImagePtr image = manager.GetAssemblyImage(index);
            if (image == nullptr)
                continue;
            const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
            // Row 1 is the module's own pseudo class.
            for (int row = 2; row <= rows; ++row)
            {
                std::string missing;
                if (!TypeDefinitionLoads(image, row, missing))
                    continue;
                MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | static_cast<uint32_t>(row));
                if (klass != nullptr && !IsGenericDefinition(klass))
                    MarkStatics(domain, klass, marker);
            }
        }
    }

    void TraverseScriptComponent(Component& component, Marker& marker) override
    {
        MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(&component);
        if (behaviour == nullptr)
            return;
        if (ScriptingObjectPtr instance = behaviour->GetInstance())
            Walk(instance, marker, true);
        UpdateListHead<Coroutine>& coroutines = behaviour->GetActiveCoroutines();
        for (UpdateListNode<Coroutine>* node = coroutines.GetFirst();
             node != nullptr && node->GetOwner() != nullptr; node = node->GetNext())
        {
            if (ScriptingObjectPtr enumerator = node->GetOwner()->GetEnumerator())
                Walk(enumerator, marker, false);
        }
    }

    void EndWalk() override
    {
        m_Visited.clear();
        m_StructHoldsReferences.clear();
        m_EngineObjectClass = nullptr;
        m_StyleClass = nullptr;
    }

    void CallDisableCallbacks(Component& component) override
    {
        if (MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(&component))
            behaviour->WillUnloadAsset();
    }

  private:
    void MarkStatics(MonoDomain* domain, MonoClass* klass, Marker& marker)
    {
        MonoVTable* vtable = nullptr;
        std::vector<MonoObject*> pending;
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
        {
            const uint32_t flags = mono_field_get_flags(field);
            if ((flags & kFieldStatic) == 0 || (flags & kFieldLiteral) != 0)
                continue;
            MonoType* type = mono_field_get_type(field);
            MonoClass* structClass = InlineStructClass(type);
            if (!mono_type_is_reference(type) && (structClass == nullptr || !HoldsReferences(structClass)))
                continue;
            if (vtable == nullptr && (vtable = mono_class_vtable(domain, klass)) == nullptr)
                return;
            if (structClass == nullptr)
            {
                MonoObject* value = nullptr;
                mono_field_static_get_value(vtable, field, &value);
                if (value != nullptr)
                    pending.push_back(value);
                continue;
            }
            // A static struct is copied out whole; the references in the copy are the live ones.
            std::vector<char> copy(mono_class_value_size(structClass, nullptr));
            mono_field_static_get_value(vtable, field, copy.data());
            PushStructFields(structClass, copy.data(), pending);
        }
        Drain(pending, marker);
    }

    // Depth first without recursion: managed graphs can be deep. Engine-object wrappers mark
    // their object and end the path there (the collector walks that object's own references),
    // except the script instance a walk starts from.
    void Walk(MonoObject* start, Marker& marker, bool startIsOwnInstance)
    {
        if (start == nullptr)
            return;
        std::vector<MonoObject*> pending;
        if (startIsOwnInstance)
            PushFields(start, pending);
        else
            pending.push_back(start);
        Drain(pending, marker);
    }

    void Drain(std::vector<MonoObject*>& pending, Marker& marker)
    {
        while (!pending.empty())
        {
            MonoObject* object = pending.back();
            pending.pop_back();
            if (mono_object_isinst(object, m_EngineObjectClass) != nullptr)
            {
                marker.MarkInstanceID(GetScriptingObjectInstanceID(object));
                continue;
            }
            if (!m_Visited.insert(object).second)
                continue;
            MarkRecordReferences(object, marker);
            PushFields(object, pending);
        }
    }

    // A style keeps its backgrounds and font in its native record, out of the walk's sight.
    void MarkRecordReferences(MonoObject* object, Marker& marker)
    {
        MonoClass* klass = mono_object_get_class(object);
        if (klass == m_StyleClass && IsClassMarkedForAssetGarbageCollection(klass))
            GetScriptGUI().MarkStyleRecordReferences(GetScriptingHandleRecord(object), marker);
    }

    void PushFields(MonoObject* object, std::vector<MonoObject*>& pending)
    {
        MonoClass* klass = mono_object_get_class(object);
        if (mono_class_get_rank(klass) > 0)
        {
            PushElements(klass, reinterpret_cast<MonoArray*>(object), pending);
            return;
        }
        // Field offsets count from the object's start, so a boxed struct reads like a class.
        PushFieldsAt(klass, reinterpret_cast<char*>(object), pending);
    }

    void PushElements(MonoClass* arrayClass, MonoArray* array, std::vector<MonoObject*>& pending)
    {
        MonoClass* elementClass = mono_class_get_element_class(arrayClass);
        const uintptr_t length = mono_array_length(array);
        if (!mono_class_is_valuetype(elementClass))
        {
            for (uintptr_t i = 0; i < length; ++i)
            {
                if (MonoObject* element = mono_array_get(array, MonoObject*, i))
                    pending.push_back(element);
            }
            return;
        }
        MonoClass* structClass = InlineStructClass(mono_class_get_type(elementClass));
        if (structClass == nullptr || !HoldsReferences(structClass))
            return;
        const int elementSize = mono_array_element_size(arrayClass);
        for (uintptr_t i = 0; i < length; ++i)
            PushStructFields(structClass, mono_array_addr_with_size(array, elementSize, i), pending);
    }

    // The instance fields of a class whose (boxed) layout starts at base, down its parents.
    void PushFieldsAt(MonoClass* klass, char* base, std::vector<MonoObject*>& pending)
    {
        for (MonoClass* level = klass; level != nullptr; level = mono_class_get_parent(level))
        {
            void* iterator = nullptr;
            while (MonoClassField* field = mono_class_get_fields(level, &iterator))
            {
                if ((mono_field_get_flags(field) & kFieldStatic) != 0)
                    continue;
                char* at = base + mono_field_get_offset(field);
                MonoType* type = mono_field_get_type(field);
                if (mono_type_is_reference(type))
                {
                    MonoObject* value = nullptr;
                    std::memcpy(&value, at, sizeof value);
                    if (value != nullptr)
                        pending.push_back(value);
                }
                else if (MonoClass* structClass = InlineStructClass(type))
                {
                    if (HoldsReferences(structClass))
                        PushStructFields(structClass, at, pending);
                }
            }
        }
    }

    // A struct held inline (a field, an array element, a static's copy) at data: its fields'
    // offsets count the object header a boxed copy would have.
    void PushStructFields(MonoClass* structClass, char* data, std::vector<MonoObject*>& pending)
    {
        PushFieldsAt(structClass, data - sizeof(MonoObject), pending);
    }

    // Whether a struct holds a reference, itself or in a struct it holds: most (vectors,
    // colours) do not, and their arrays are then skipped whole.
    bool HoldsReferences(MonoClass* structClass)
    {
        const auto known = m_StructHoldsReferences.find(structClass);
        if (known != m_StructHoldsReferences.end())
            return known->second;
        bool holds = false;
        void* iterator = nullptr;
        while (MonoClassField* field = mono_class_get_fields(structClass, &iterator))
        {
            if ((mono_field_get_flags(field) & kFieldStatic) != 0)
                continue;
            MonoType* type = mono_field_get_type(field);
            MonoClass* inner = InlineStructClass(type);
            if (mono_type_is_reference(type) || (inner != nullptr && HoldsReferences(inner)))
            {
                holds = true;
                break;
            }
        }
        m_StructHoldsReferences.emplace(structClass, holds);
        return holds;
    }

    MonoClass* m_EngineObjectClass = nullptr;
    MonoClass* m_StyleClass = nullptr;
    std::unordered_set<MonoObject*, std::hash<MonoObject*>, std::equal_to<MonoObject*>,
                       StlLabelledAllocator<MonoObject*, MemoryLabel::Mono>>
        m_Visited;
    std::unordered_map<MonoClass*, bool, std::hash<MonoClass*>, std::equal_to<MonoClass*>,
                       StlLabelledAllocator<std::pair<MonoClass* const, bool>, MemoryLabel::Mono>>
        m_StructHoldsReferences;
};

MonoManagedLivenessHost s_LivenessHost;
} // namespace

void ProvideMonoManagedLivenessHost(ModuleInstaller& installer)
{
    installer.Provide(&SetManagedLivenessHost, static_cast<ManagedLivenessHost*>(&s_LivenessHost));
}

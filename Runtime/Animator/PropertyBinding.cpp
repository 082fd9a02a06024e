/*
 * Resolves a curve's binding into a BoundProperty record once, so that later reads and writes only
 * switch on the record's kind. BindProperty sorts bindings by class and custom type, finds the
 * target component, and looks the attribute hash up in a PropertyTable. Tables are built on first
 * use and kept in the registry, one per native class or script class, so later bindings of the
 * same class only search. Plug-in properties go through BindCustom instead. Direct field writes do
 * not inform the target, so a batch of them has to be followed by NotifyBoundFieldWrites.
 */
#include "Runtime/Animator/PropertyBinding.h"

#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/IAnimatorScriptFields.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cmath>
#include <cstring>

namespace property_binding
{
// The mode FinishLoading gets after fields were written directly.
constexpr int kFinishLoadingAfterFieldWrite = 16;

// The name is hashed on the first call only; later bindings compare against the stored value.
uint32_t IsActiveHash()
{
    static const uint32_t s_Hash = kinara::NameHash("m_IsActive");
    return s_Hash;
}

// The script (for class 114, the first whose class is the binding's script's or derives from
// it) or else the first component derived from the class.
Component* FindTarget(const GenericBinding& binding, GameObject& gameObject)
{
    if (binding.classID != kMonoBehaviourClassID)
        return gameObject.FindComponentDerivedFrom(binding.classID);
    // A reference that resolves to nothing, or to something other than a script asset, leaves the
    // binding without a target.
    Object* script = PPtr<Object>(binding.script).Dereference();
    if (script == nullptr || script->GetClassID() != kMonoScriptClassID)
        return nullptr;
    return gameObject.FindComponentByTypeOrScriptClass(kMonoBehaviourClassID, script);
}

// Turns a table entry into an absolute address, base plus offset. The record keeps that raw
// address, so it is valid only while the target and the storage behind base stay in place.
int Lookup(const PropertyTable& table, uint32_t attribute, uint8_t* base, Object& target,
           BoundProperty& bound)
{
    const PropertyTableEntry* entry = table.Find(attribute);
    if (entry == nullptr)
    {
        bound.kind = kBoundPropertyNone;
        return kBoundValueNone;
    }
    bound.field = base + entry->offset;
    bound.kind = entry->kind;
    bound.targetObject = &target;
    return entry->kind == kBoundPropertyBool ? kBoundValueBool : kBoundValueFloat;
}

// Script fields are addressed from the script instance's data, not from the component object. One
// table serves all instances of a script class, with offsets measured on the first one bound, so
// the layout must not differ between instances.
int BindScriptField(CustomBindingRegistry& registry, const GenericBinding& binding, Component& script,
                    BoundProperty& bound)
{
    const uint8_t* instance = nullptr;
    size_t instanceSize = 0;
    ScriptingClassPtr scriptClass = GetScriptComponentHost().GetScriptClass(script);
    if (scriptClass == nullptr ||
        !GetAnimatorScriptFields().GetInstanceRange(script, instance, instanceSize) || instance == nullptr)
    {
        bound.kind = kBoundPropertyNone;
        return kBoundValueNone;
    }
    PropertyTable& table = registry.GetScriptPropertyTable(scriptClass);
    // The flag is tested rather than the entry count, so a class without animatable fields is not
    // walked again for each binding.
    if (!table.m_Built)
    {
        TypeTree tree;
        BuildObjectTypeTree(script, tree, 0);
        table.BuildFromScriptTree(tree, instance, instanceSize);
    }
    // The instance range is handed out as const, but WriteBoundFloat later writes through this
    // address.
    return Lookup(table, binding.attribute, const_cast<uint8_t*>(instance), script, bound);
}

int BindNativeField(CustomBindingRegistry& registry, const GenericBinding& binding, Component& component,
                    BoundProperty& bound)
{
    // Native offsets count from the start of the component object itself.
    uint8_t* base = reinterpret_cast<uint8_t*>(&component);
    // A layout that depends on the instance gets a table of its own: another instance's offsets
    // would write elsewhere.
    if (component.IsTypeTreeInstanceDependent())
    {
        TypeTree tree;
        BuildObjectTypeTree(component, tree, 0);
        PropertyTable table;
        table.BuildFromObjectTree(tree);
        // The local table dies on return; that is fine because Lookup stores the field's address
        // and kind, not a pointer to the entry.
        return Lookup(table, binding.attribute, base, component, bound);
    }
    // Keyed by the component's actual class, not the binding's: FindTarget may return a derived
    // component, whose layout can differ from that of the class asked for.
    PropertyTable& table = registry.GetClassPropertyTable(component.GetClassID());
    if (!table.m_Built)
    {
        TypeTree tree;
        BuildObjectTypeTree(component, tree, 0);
        table.BuildFromObjectTree(tree);
    }
    return Lookup(table, binding.attribute, base, component, bound);
}

// The custom type becomes the record's kind, which sends later reads and writes to the default
// branch of their switches. It must therefore stay clear of the built-in kinds 0, 5, 6 and 7.
int BindCustom(CustomBindingRegistry& registry, const GenericBinding& binding, GameObject& gameObject,
               BoundProperty& bound)
{
    IAnimationBinding* plugin = registry.GetBinding(binding.customType);
    Component* target = FindTarget(binding, gameObject);
    if (plugin == nullptr || target == nullptr)
        return kBoundValueNone;
    // The plug-in works on a copy, which replaces the caller's record only on success. A refused
    // binding thus leaves the caller's record at kind 0.
    BoundProperty prefilled;
    prefilled.kind = binding.customType;
    prefilled.customBinding = plugin;
    prefilled.targetObject = target;
    const int type = plugin->Bind(target, binding, prefilled);
    if (type == kBoundValueNone)
        return kBoundValueNone;
    bound = prefilled;
    return type;
}
} // namespace property_binding

int BindProperty(CustomBindingRegistry& registry, const GenericBinding& binding, Transform& transform,
                 BoundProperty& bound)
{
    // Reset first, so that each early return below leaves a record that reads and writes skip.
    bound.kind = kBoundPropertyNone;
    bound.targetObject = nullptr;
    // The result is float although the record stays empty, so a caller cannot infer from the
    // return value that there is something to write to.
    if (binding.classID == kAnimatorClassID)
        return kBoundValueFloat;
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return kBoundValueNone;
    // Game objects are settled before the custom type is looked at, so a custom type on such a
    // binding has no effect.
    if (binding.classID == kGameObjectClassID)
    {
        // The animator's own game object (path 0) is never switched off by its curves.
        if (binding.attribute != property_binding::IsActiveHash() || binding.path == 0)
            return kBoundValueNone;
        bound.customWord = 0;
        bound.kind = kBoundPropertyGameObjectActive;
        bound.targetObject = gameObject;
        return kBoundValueBool;
    }
    // Tested before the script and native paths, so a plug-in also takes precedence for script
    // components.
    if (binding.customType != 0)
        return property_binding::BindCustom(registry, binding, *gameObject, bound);
    Component* target = property_binding::FindTarget(binding, *gameObject);
    if (target == nullptr)
        return kBoundValueNone;
    if (binding.classID == kMonoBehaviourClassID)
        return property_binding::BindScriptField(registry, binding, *target, bound);
    return property_binding::BindNativeField(registry, binding, *target, bound);
}

int BindCustomReference(CustomBindingRegistry& registry, const GenericBinding& binding, Transform& transform,
                        BoundProperty& bound)
{
    bound.kind = kBoundPropertyNone;
    bound.targetObject = nullptr;
    GameObject* gameObject = transform.GetGameObject();
    if (binding.customType == 0 || gameObject == nullptr)
        return kBoundValueNone;
    return property_binding::BindCustom(registry, binding, *gameObject, bound);
}

float ReadBoundFloat(const BoundProperty& bound)
{
    switch (bound.kind)
    {
    case kBoundPropertyNone:
        return 0.0f;
    case kBoundPropertyFloat:
    {
        float value;
        // The field is an untyped address, and memcpy reads it without alignment or aliasing
        // assumptions.
        std::memcpy(&value, bound.field, sizeof(value));
        return value;
    }
    case kBoundPropertyBool:
        return *static_cast<const uint8_t*>(bound.field) != 0 ? 1.0f : 0.0f;
    case kBoundPropertyGameObjectActive:
        return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    default:
        return bound.customBinding != nullptr ? bound.customBinding->ReadFloat(bound) : 0.0f;
    }
}

void WriteBoundFloat(const BoundProperty& bound, float value)
{
    // The magnitude decides, so -1 writes true while 0.0005 and 0.001 itself write false.
    const bool asBool = std::fabs(value) > kBoundBoolThreshold;
    switch (bound.kind)
    {
    case kBoundPropertyNone:
        return;
    case kBoundPropertyFloat:
        std::memcpy(bound.field, &value, sizeof(value));
        return;
    case kBoundPropertyBool:
        *static_cast<uint8_t*>(bound.field) = asBool ? 1 : 0;
        return;
    case kBoundPropertyGameObjectActive:
    {
        GameObject* gameObject = static_cast<GameObject*>(bound.targetObject);
        // A curve that holds its value does not call SetActive again on every write.
        if (gameObject->IsActive() != asBool)
            gameObject->SetActive(asBool ? 1 : 0);
        return;
    }
    default:
        if (bound.customBinding != nullptr)
            bound.customBinding->WriteFloat(bound, value);
    }
}

int32_t ReadBoundReference(const BoundProperty& bound)
{
    // A record without a plug-in has no reference to give and reads as 0.
    if (bound.kind == kBoundPropertyNone || bound.customBinding == nullptr)
        return 0;
    return bound.customBinding->ReadReference(bound);
}

void WriteBoundReference(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.kind != kBoundPropertyNone && bound.customBinding != nullptr)
        bound.customBinding->WriteReference(bound, instanceID);
}

// Meant to run after the writes of a batch, so that each target sees its final values. Targets A,
// A, B, A give three calls, for A, B and A again, so keeping records grouped by target saves
// calls.
void NotifyBoundFieldWrites(const BoundProperty* bound, size_t count)
{
    // Records of other kinds between two of one target do not split its run.
    Object* last = nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        const BoundProperty& record = bound[i];
        if (record.kind != kBoundPropertyFloat && record.kind != kBoundPropertyBool)
            continue;
        // A run is reported only when the next target shows that it has ended.
        if (record.targetObject != last && last != nullptr)
            last->FinishLoading(property_binding::kFinishLoadingAfterFieldWrite);
        last = record.targetObject;
    }
    // The last run has no successor to end it, so it is reported here.
    if (last != nullptr)
        last->FinishLoading(property_binding::kFinishLoadingAfterFieldWrite);
}

/*
 * Resolves legacy animation curves to the places they drive and writes float values there.
 * BindCurveID finds the object by path and class, and BindAttribute turns the attribute into a
 * bind type and a value, using ParseMaterialAttribute for materials and BindField for serialized
 * fields. WriteFloat later decodes that bind type, so both sides must agree on its bit layout.
 * NotifyWritten is a separate step for the caller, after fields were written directly. Type trees
 * are cached per class in the binder.
 */
#include "Runtime/Animation/LegacyBinder.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

#include <mono/metadata/class.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr int kMaterialClassID = 21;
constexpr int kSkinnedMeshRendererClassID = 137;
// Compared with the absolute value: -0.5 counts as true, while 0.001 itself and 0 count as false.
constexpr float kBoolThreshold = 0.001f;
constexpr uint32_t kBoolAsByteMetaFlag = 0x100;
constexpr char kBlendShapePrefix[] = "blendShape.";
// The finish-loading mode after fields were written directly.
constexpr int kFinishLoadingAfterFieldWrite = 16;
constexpr uint32_t kMaxBoundPropertyID = 0xFFFFFFu;

LegacyBinder* s_Binder = nullptr;

// The kind takes the low four bits and the data sits above them: blend shape channel 5 is stored
// as 80 plus the kind, and WriteFloat gets the 5 back with a shift by four.
int32_t MakeBindType(int kind, uint32_t data)
{
    return static_cast<int32_t>((data << 4) | static_cast<uint32_t>(kind));
}

// Colour and vector letters share the indices 0 to 3; -1 marks a letter that names no component.
int ComponentOfLetter(char letter)
{
    switch (letter)
    {
    case 'r':
    case 'x':
        return 0;
    case 'g':
    case 'y':
        return 1;
    case 'b':
    case 'z':
        return 2;
    case 'a':
    case 'w':
        return 3;
    default:
        return -1;
    }
}

// Whether [field, field + size) lies inside the managed instance of the script.
bool InsideScriptInstance(MonoBehaviour& behaviour, const void* field, size_t size)
{
    ScriptingObjectPtr instance = behaviour.GetInstance();
    ScriptingClassPtr klass = behaviour.GetScriptClass();
    if (instance == nullptr || klass == nullptr || field == nullptr)
        return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(instance);
    const uint8_t* at = static_cast<const uint8_t*>(field);
    const size_t instanceSize = static_cast<size_t>(mono_class_instance_size(klass));
    // The lower bound is tested first, so the subtraction cannot go negative. In an instance of 40
    // bytes a four-byte field at offset 36 just fits, and one at 37 does not.
    return at >= base && static_cast<size_t>(at - base) + size <= instanceSize;
}
} // namespace

LegacyBinder& GetLegacyBinder()
{
    if (s_Binder != nullptr)
        return *s_Binder;
    // Made on first use and never deleted, so the same fallback, with the type trees it has
    // cached, serves whenever no binder is installed. SetLegacyBinder never returns it.
    static LegacyBinder* fallback = new LegacyBinder();
    return *fallback;
}

LegacyBinder* SetLegacyBinder(LegacyBinder* binder)
{
    LegacyBinder* previous = s_Binder;
    s_Binder = binder;
    return previous;
}

// Splits an attribute into an optional material index, a property name and an optional component.
// "[2]._Color.g" gives index 2, "_Color" and component 1; "_Color" alone is a float property of
// material 0. The outputs mean something only when the result is true, since some are set before a
// later check fails.
bool LegacyBinder::ParseMaterialAttribute(const std::string& attribute, int& materialIndex,
                                          std::string& property, int& kind, int& component)
{
    size_t at = 0;
    materialIndex = 0;
    if (!attribute.empty() && attribute[0] == '[')
    {
        size_t digits = 1;
        int index = 0;
        while (digits < attribute.size() && attribute[digits] >= '0' && attribute[digits] <= '9')
        {
            index = index * 10 + (attribute[digits] - '0');
            // Tested after every digit, so the index never gets near an int overflow: 65535 is the
            // largest accepted.
            if (index > 0xFFFF)
                return false;
            ++digits;
        }
        if (digits == 1)
            return false;
        const size_t dot = attribute.find('.', digits);
        if (dot == std::string::npos)
            return false;
        materialIndex = index;
        at = dot + 1;
    }
    const size_t dot = attribute.find('.', at);
    property = attribute.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    if (property.empty())
        return false;
    if (dot == std::string::npos)
    {
        kind = kLegacyBindMaterialFloat;
        component = 0;
        return true;
    }
    const std::string suffix = attribute.substr(dot + 1);
    if (suffix.empty())
        return false;
    const char letter = suffix[0];
    const char lastLetter = attribute.back();
    if (letter == 'o')
    {
        kind = kLegacyBindMaterialScaleOffset;
        // Scale and offset share one four-part value: scale x and y are 0 and 1, offset x and y
        // are 2 and 3. "_MainTex.offset.x" therefore gives 2, and a last letter other than x
        // selects y.
        component = lastLetter == 'x' ? 2 : 3;
        return true;
    }
    if (letter == 's')
    {
        kind = kLegacyBindMaterialScaleOffset;
        component = lastLetter == 'x' ? 0 : 1;
        return true;
    }
    // 'r' only as the whole suffix: "red" is no component.
    if (letter == 'r' && suffix.size() != 1)
        return false;
    component = ComponentOfLetter(letter);
    if (component < 0)
        return false;
    kind = kLegacyBindMaterialVectorComponent;
    return true;
}

bool LegacyBinder::BindCurveID(const LegacyCurveID& id, Transform& root, LegacyBoundCurve& bound)
{
    bound = LegacyBoundCurve();
    // An empty path means the root itself.
    Transform* transform = id.path.empty() ? &root : root.FindByPath(id.path.c_str());
    GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
    if (gameObject == nullptr)
        return false;
    Object* target;
    // A material is not a component, so its curves are bound to the renderer on the game object.
    // BindAttribute still gets the material class ID and relies on that to parse the attribute.
    if (id.classID == kMaterialClassID)
        target = gameObject->FindComponentDerivedFrom(kRendererClassID);
    else if (id.classID == kGameObjectClassID)
        target = gameObject;
    else if (id.classID == kMonoBehaviourClassID)
        target = gameObject->FindComponentByTypeOrScriptClass(kMonoBehaviourClassID,
                                                              PPtr<Object>(id.script).Dereference());
    else
        target = gameObject->FindComponentDerivedFrom(id.classID);
    if (target == nullptr)
        return false;
    return BindAttribute(id.classID, *target, id.attribute, bound);
}

bool LegacyBinder::BindAttribute(int classID, Object& target, const std::string& attribute,
                                 LegacyBoundCurve& bound)
{
    bound = LegacyBoundCurve();
    bool ok = false;
    if (classID == kGameObjectClassID && attribute == "m_IsActive")
    {
        bound.bindType = kLegacyBindGameObjectActive;
        ok = true;
    }
    else if (classID == kTransformClassID && target.IsDerivedFrom(kTransformClassID) &&
             (attribute == "m_LocalPosition" || attribute == "m_LocalRotation" ||
              attribute == "m_LocalScale"))
    {
        // The value points straight at the transform's own storage. WriteFloat refuses these three
        // kinds, as each holds more than one float.
        Transform& transform = static_cast<Transform&>(target);
        if (attribute == "m_LocalPosition")
        {
            bound.bindType = kLegacyBindPosition;
            bound.value = &transform.GetLocalPositionForAnimation();
        }
        else if (attribute == "m_LocalRotation")
        {
            bound.bindType = kLegacyBindRotation;
            bound.value = &transform.GetLocalRotationForAnimation();
        }
        else
        {
            bound.bindType = kLegacyBindScale;
            bound.value = &transform.GetLocalScaleForAnimation();
        }
        ok = true;
    }
    else if (classID == kMaterialClassID)
    {
        int materialIndex = 0;
        int kind = 0;
        int component = 0;
        std::string property;
        if (!target.IsDerivedFrom(kRendererClassID) ||
            !ParseMaterialAttribute(attribute, materialIndex, property, kind, component))
            return false;
        // The ID lives in 24 bits of the bind type; tagged (device) IDs are no material property.
        const int id = FastPropertyName(property.c_str()).index;
        if (id < 0 || static_cast<uint32_t>(id) > kMaxBoundPropertyID)
            return false;
        const uint32_t propertyID = static_cast<uint32_t>(id);
        // Bits 0 to 3 hold the kind, 4 to 27 the property ID and 28 up the component. ID 300 with
        // component 2 gives 0x200012C0 plus the kind. As components end at 3, the sign bit stays
        // clear.
        bound.bindType = static_cast<int32_t>((static_cast<uint32_t>(component) << 28) | (propertyID << 4) |
                                              static_cast<uint32_t>(kind));
        // For material kinds this pointer carries the material index and must never be
        // dereferenced; WriteFloat casts it back.
        bound.value = reinterpret_cast<void*>(static_cast<intptr_t>(materialIndex));
        ok = true;
    }
    else
    {
        // The size less one leaves out the terminating zero, so 11 characters are compared and
        // "blendShape.smile" looks up the channel "smile". An unknown channel falls through to the
        // field lookup below.
        if (classID == kSkinnedMeshRendererClassID && target.IsDerivedFrom(kSkinnedMeshRendererClassID) &&
            attribute.compare(0, sizeof(kBlendShapePrefix) - 1, kBlendShapePrefix) == 0)
        {
            Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
            const int channel = mesh != nullptr ? mesh->GetBlendShapeData().GetChannelIndex(
                                                      attribute.c_str() + sizeof(kBlendShapePrefix) - 1)
                                                : -1;
            if (channel >= 0)
            {
                bound.bindType = MakeBindType(kLegacyBindBlendShape, static_cast<uint32_t>(channel));
                ok = true;
            }
        }
        if (!ok)
            ok = BindField(target, attribute, bound);
    }
    if (!ok)
    {
        bound = LegacyBoundCurve();
        return false;
    }
    bound.target = &target;
    bound.targetInstanceID = target.GetInstanceID();
    return true;
}

bool LegacyBinder::BindField(Object& target, const std::string& attribute, LegacyBoundCurve& bound)
{
    const bool perInstance = target.IsTypeTreeInstanceDependent();
    TypeTree instanceTree;
    const TypeTree* tree;
    if (perInstance)
    {
        // A tree that depends on the instance is built anew for each bind and lives until this
        // function returns, which covers every use of the field found in it. Other trees are built
        // once per class ID and reused for all objects of that class.
        BuildObjectTypeTree(target, instanceTree, 0);
        tree = &instanceTree;
    }
    else
    {
        std::unique_ptr<TypeTree>& cached = m_ClassTypeTrees[target.GetClassID()];
        if (!cached)
        {
            cached = std::make_unique<TypeTree>();
            BuildObjectTypeTree(target, *cached, 0);
        }
        tree = cached.get();
    }
    const TypeTree* field = TypeTree::FindChildByPath(*tree, attribute);
    if (field == nullptr)
        return false;
    int kind;
    size_t size;
    // The field's type name decides the kind and the number of bytes that must be in reach; a type
    // not listed here cannot be bound.
    if (field->m_Type == "float")
    {
        kind = kLegacyBindFloat;
        size = sizeof(float);
    }
    else if (field->m_Type == "bool" ||
             (field->m_Type == "UInt8" && (field->m_MetaFlag & kBoolAsByteMetaFlag) != 0))
    {
        kind = kLegacyBindBool;
        size = 1;
    }
    else if (field->m_Type == "PPtr<Material>")
    {
        kind = kLegacyBindMaterialReference;
        size = sizeof(int32_t);
    }
    else if (field->m_Type == "PPtr<Sprite>")
    {
        kind = kLegacyBindSpriteReference;
        size = sizeof(int32_t);
    }
    else
        return false;
    void* value = nullptr;
    // A non-negative offset counts from the start of the native object. Otherwise only a script's
    // field qualifies, and only if all its bytes lie inside the managed instance.
    if (field->m_ByteOffset >= 0)
        value = reinterpret_cast<uint8_t*>(&target) + field->m_ByteOffset;
    else if (perInstance && target.GetClassID() == kMonoBehaviourClassID &&
             InsideScriptInstance(static_cast<MonoBehaviour&>(target), field->m_DirectPtr, size))
        value = field->m_DirectPtr;
    if (value == nullptr)
        return false;
    bound.bindType = kind;
    bound.value = value;
    return true;
}

// False means that nothing was written: the kind takes no single float, or the material could not
// be reached.
bool LegacyBinder::WriteFloat(const LegacyBoundCurve& bound, float value)
{
    switch (bound.GetKind())
    {
    case kLegacyBindFloat:
        std::memcpy(bound.value, &value, sizeof(value));
        return true;
    case kLegacyBindBool:
        *static_cast<uint8_t*>(bound.value) = std::fabs(value) > kBoolThreshold ? 1 : 0;
        return true;
    case kLegacyBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(bound.target)->SetBlendShapeWeight(bound.bindType >> 4, value);
        return true;
    case kLegacyBindGameObjectActive:
    {
        GameObject* gameObject = static_cast<GameObject*>(bound.target);
        const bool active = std::fabs(value) > kBoolThreshold;
        // SetActive is called only when the state really changes, so a curve holding its value
        // does not trigger it again.
        if (gameObject->IsActive() != active)
            gameObject->SetActive(active ? 1 : 0);
        return true;
    }
    case kLegacyBindMaterialFloat:
    case kLegacyBindMaterialVectorComponent:
    case kLegacyBindMaterialScaleOffset:
    {
        Renderer* renderer = static_cast<Renderer*>(bound.target);
        const int materialIndex = static_cast<int>(reinterpret_cast<intptr_t>(bound.value));
        // Binding does not compare the index with the renderer's material count, and the count may
        // change later, so it is checked at each write.
        if (materialIndex >= renderer->GetMaterialCount())
            return false;
        Material* material = renderer->GetAndAssignInstantiatedMaterial(materialIndex);
        if (material == nullptr)
            return false;
        const uint32_t type = static_cast<uint32_t>(bound.bindType);
        const int property = static_cast<int>((type >> 4) & 0xFFFFFFu);
        // Undoes the packing done in BindAttribute; the mask leaves the two bits that components 0
        // to 3 need.
        const int component = static_cast<int>((type >> 28) & 3u);
        if (bound.GetKind() == kLegacyBindMaterialFloat)
            material->SetFloat(property, value);
        else if (bound.GetKind() == kLegacyBindMaterialVectorComponent)
            material->SetColorComponent(property, component, value);
        else
            material->SetTextureScaleOffsetComponent(property, component, value);
        return true;
    }
    default:
        return false;
    }
}

void LegacyBinder::NotifyWritten(const LegacyBoundCurve& bound)
{
    // Only these two kinds are written by WriteFloat straight into the target's memory, so the
    // object has not noticed the change; the other kinds it writes go through setters.
    if (bound.GetKind() == kLegacyBindFloat || bound.GetKind() == kLegacyBindBool)
        bound.target->FinishLoading(kFinishLoadingAfterFieldWrite);
}

#pragma once
// Binds curves of legacy clips to what they animate below a root transform and writes their
// values: a transform's local position, rotation or scale, a game object's active flag, a
// skinned mesh's blend-shape weight, one property of a renderer's material, or a float or bool
// field of any component or script found through its type tree.
//
// Material attributes: an optional "[n]." prefix picks material n (0 without it), then the
// property name, then nothing (a float property), ".r" or one of "xyzw"/"rgba" (a colour or
// vector component), ".o…x"/".o…y" (texture offset) or ".s…x"/".s…y" (texture scale).
// Skinned mesh renderers take "blendShape.<channel name>". Unknown paths, components and
// attributes give an inert binding (kind 0), without a message. Main thread only.

#include "Runtime/Animation/LegacyCurveID.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class Object;
class Transform;

enum LegacyBindKind : int
{
    kLegacyBindNone = 0,
    kLegacyBindPosition = 1,
    kLegacyBindRotation = 2,
    kLegacyBindScale = 3,
    kLegacyBindFloat = 5,
    kLegacyBindBool = 6,
    kLegacyBindBlendShape = 7,
    kLegacyBindGameObjectActive = 8,
    kLegacyBindMaterialReference = 9,
    kLegacyBindSpriteReference = 10,
    kLegacyBindMaterialFloat = 11,
    kLegacyBindMaterialVectorComponent = 12,
    kLegacyBindMaterialScaleOffset = 13,
};

struct LegacyBoundCurve
{
    // 0 when binding failed.
    int32_t targetInstanceID = 0;
    // Where the value goes; for material bindings the material index instead.
    void* value = nullptr;
    // Low 4 bits the kind; above them the kind's data: the blend-shape channel (from bit 4);
    // for materials the shader property ID (bits 4-27) and the component (bits 28-29).
    int32_t bindType = kLegacyBindNone;
    // Bit k: active state k of the component has a curve for this binding.
    uint32_t stateMask = 0;
    Object* target = nullptr;

    int GetKind() const { return bindType & 0xF; }
};

class LegacyBinder
{
  public:
    LegacyBinder() = default;
    LegacyBinder(const LegacyBinder&) = delete;
    LegacyBinder& operator=(const LegacyBinder&) = delete;

    // Resolves the identifier's target below the root (path, then component: class 21 the first
    // renderer's materials, class 1 the game object, class 114 the script of the identifier's
    // script class, any other class the first component derived from it) and binds the
    // attribute on it.
    bool BindCurveID(const LegacyCurveID& id, Transform& root, LegacyBoundCurve& bound);
    // Binds one attribute of a target found already.
    bool BindAttribute(int classID, Object& target, const std::string& attribute, LegacyBoundCurve& bound);

    // Writes one evaluated value of a float-valued kind (5 and up); false when the target
    // refused it (a material index past the renderer's materials, the reference kinds).
    static bool WriteFloat(const LegacyBoundCurve& bound, float value);
    // After one-shot writes of fields (kinds 5 and 6): tells the target its fields changed.
    static void NotifyWritten(const LegacyBoundCurve& bound);

    // The material attribute grammar: the material index, the property name, the kind (11, 12 or
    // 13) and the component; false when the attribute does not parse.
    static bool ParseMaterialAttribute(const std::string& attribute, int& materialIndex,
                                       std::string& property, int& kind, int& component);

  private:
    bool BindField(Object& target, const std::string& attribute, LegacyBoundCurve& bound);

    // Type trees of classes whose layout does not depend on the instance, built on first use.
    std::map<int, std::unique_ptr<TypeTree>> m_ClassTypeTrees;
};

// The module's binder while the animation module is installed, else a binder of its own that
// lives until exit.
LegacyBinder& GetLegacyBinder();
// The module installs its binder (null: back to the fallback); returns the previous one.
LegacyBinder* SetLegacyBinder(LegacyBinder* binder);

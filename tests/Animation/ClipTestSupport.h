#pragma once
// Clips for the clip tests: made from code, written and read back through the engine's
// serializers, and a user of a motion that records "OnDidModifyMotion".

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/ObjectSerialization.h"

#include <memory>
#include <vector>

struct ObjectDeleter
{
    void operator()(Object* object) const { DeleteObjectAndUnpersist(object); }
};
typedef std::unique_ptr<AnimationClip, ObjectDeleter> TestClip;

inline TestClip MakeTestClip(const char* name = "Clip")
{
    TestClip clip(CreateObjectFromCode<AnimationClip>());
    clip->SetName(name);
    return clip;
}

inline std::vector<uint8_t> WriteClip(AnimationClip& clip)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(clip, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline TestClip ReadClip(const std::vector<uint8_t>& bytes)
{
    TestClip clip = MakeTestClip("");
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    ReadObjectFromMemory(*clip, buffer, 0);
    return clip;
}

// Keys (time, value) with slopes 0.
inline AnimationCurve MakeFloatCurve(std::initializer_list<std::pair<float, float>> keys)
{
    AnimationCurve curve;
    for (const auto& [time, value] : keys)
        curve.AddKey(Keyframe(time, value));
    return curve;
}

// Linked to a motion's user list, records the "OnDidModifyMotion" it receives.
class ClipUserProbe : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(ClipUserProbe, EditorExtension, 225)
  public:
    ClipUserProbe(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode), users(this) {}
    static void InitializeClass();

    ObjectUserList users;
    int modified = 0;

  protected:
    ~ClipUserProbe() override = default;
};

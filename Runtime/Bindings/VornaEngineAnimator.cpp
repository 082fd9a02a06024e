// Native side of VornaEngine.Animator: the hashes of state and parameter names.
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/Web/CRC32.h"

#include <cstddef>
#include <mono/metadata/object.h>
#include <string>

namespace
{
// A skeleton bone as scripts hand it over: the bone's transform name and its rest pose.
struct SkeletonBoneRecord
{
    MonoString* name;
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

const ManagedRecordLayout s_SkeletonBoneLayout("SkeletonBone", sizeof(SkeletonBoneRecord),
                                               {{"name", offsetof(SkeletonBoneRecord, name)},
                                                {"position", offsetof(SkeletonBoneRecord, position)},
                                                {"rotation", offsetof(SkeletonBoneRecord, rotation)},
                                                {"scale", offsetof(SkeletonBoneRecord, scale)}});

// CRC-32 of the name: plain ASCII straight from its UTF-16 units, anything else as UTF-8.
int Animator_StringToHash(MonoString* name)
{
    if (name == nullptr)
        return 0;
    const mono_unichar2* units = mono_string_chars(name);
    const int length = mono_string_length(name);
    uint32_t crc = CRC32Begin();
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = units[i] < 128;
    if (ascii)
    {
        for (int i = 0; i < length; ++i)
        {
            const uint8_t byte = static_cast<uint8_t>(units[i]);
            crc = CRC32Update(crc, &byte, 1);
        }
    }
    else
    {
        const std::string utf8 = ScriptingStringToUtf8(name);
        crc = CRC32Update(crc, utf8.data(), utf8.size());
    }
    return static_cast<int>(CRC32End(crc));
}

const InternalCallBindingUnit s_AnimatorBindings("Animator", {
                                                                 {"VornaEngine.Animator::StringToHash",
                                                                  BindInternalCall<&Animator_StringToHash>()},
                                                             });
} // namespace

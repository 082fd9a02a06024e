/*
 * Implements the object classes that the serialization tests write and load. The loading callbacks
 * record their calls in the object, and static hooks let a test follow a reference, unload an
 * object or run its own code from inside them. The hooks are shared by all assets, and only the
 * unload hook clears itself, so a test that sets another must reset it.
 */
#include "tests/Persistence/SerializeTestClasses.h"

#include "Runtime/Serialize/SerializeImplementation.h"

SerializeTestAsset::SerializeTestAsset(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
SerializeTestAsset::~SerializeTestAsset() = default;
bool SerializeTestAsset::s_FollowTargetInThreadAwake = false;
bool SerializeTestAsset::s_FollowTargetWhileReading = false;
int SerializeTestAsset::s_ThreadAwakeCount = 0;
std::function<void(SerializeTestAsset&)> SerializeTestAsset::s_OnThreadAwake;
Object* SerializeTestAsset::s_UnloadOnFinishLoading = nullptr;
void SerializeTestAsset::FinishLoading(int mode)
{
    if (Object* victim = s_UnloadOnFinishLoading)
    {
        // Cleared before the unload, so the hook fires only once even if the unload leads to
        // another FinishLoading.
        s_UnloadOnFinishLoading = nullptr;
        UnloadObject(victim);
    }
    m_FinishModes.push_back(mode);
}
void SerializeTestAsset::ThreadAwake()
{
    ++m_ThreadAwakeCalls;
    m_ThreadAwakeOrder = ++s_ThreadAwakeCount;
    if (s_FollowTargetInThreadAwake)
        m_TargetInThreadAwake = m_Target.DereferenceThreadSafe();
    // Runs last, so the callback sees the counters and the followed target already set.
    if (s_OnThreadAwake)
        s_OnThreadAwake(*this);
}
VORNA_IMPLEMENT_OBJECT_CLASS(SerializeTestAsset, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SerializeTestAsset)

SerializeTestShortRead::SerializeTestShortRead(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
SerializeTestShortRead::~SerializeTestShortRead() = default;
VORNA_IMPLEMENT_OBJECT_CLASS(SerializeTestShortRead, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SerializeTestShortRead)

SerializeTestImageUser::SerializeTestImageUser(MemoryLabel label, ObjectCreationMode mode)
    : EditorExtension(label, mode)
{
}
SerializeTestImageUser::~SerializeTestImageUser() = default;
VORNA_IMPLEMENT_OBJECT_CLASS(SerializeTestImageUser, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SerializeTestImageUser)

/*
 * Looks after the lifetime of a rig constant whose memory comes from the avatar's own allocator.
 * SerializeFields ends a read with FinishRead, which keeps the constant or drops it together with
 * its names and memory. CheckConsistency can later replace one index map inside a constant that
 * was kept. Because m_Avatar points into m_Allocator, the two are always given up together.
 */
#include "Runtime/Animation/Avatar.h"

#include "Runtime/Animator/Kinara/SkeletonIndexMap.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(Avatar, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Avatar)

Avatar::Avatar(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_UserList(this) {}

Avatar::~Avatar()
{
    m_UserList.SendMessage(kOnDidModifyAvatar);
    m_UserList.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_UserList.SendMessage(kOnDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Avatar == nullptr || !m_Avatar->IsHuman() || m_Avatar->m_AvatarSkeleton.IsNull())
        return;
    const kinara::Skeleton& human = *m_Avatar->m_Human->m_Skeleton;
    if (m_Avatar->m_HumanSkeletonIndexCount == human.m_Count)
        return;
    // The new map lives in the avatar's allocator until that is reset. If the allocation fails,
    // the old map and its count stay as they were.
    int32_t* map = kinara::memory::ConstructArray<int32_t>(m_Allocator, human.m_Count);
    if (map == nullptr)
        return;
    kinara::BuildSkeletonIndexMap(map, human, *m_Avatar->m_AvatarSkeleton);
    m_Avatar->m_HumanSkeletonIndexCount = human.m_Count;
    m_Avatar->m_HumanSkeletonIndexArray.Set(map);
}

void Avatar::FinishRead(bool streamIntact, const char* blobRefusal)
{
    std::string reason;
    // The first reason found wins, and the indices are checked only in a constant that was read
    // completely.
    if (!streamIntact)
        reason = "its data ends early or holds an impossible count";
    else if (blobRefusal != nullptr)
        reason = blobRefusal;
    else if (m_Avatar != nullptr)
        kinara::CheckAvatarConstant(*m_Avatar, reason);
    if (reason.empty())
        return;
    ErrorStringObject(FormatString("The Avatar '%s' could not be read: %s.", GetName(), reason.c_str()),
                      GetInstanceID());
    m_Avatar = nullptr;
    m_AvatarSize = 0;
    m_Allocator.Reset();
    m_TOS.clear();
}

#pragma once
// A character rig for the animator (class 90): the avatar constant in its own chained
// allocator and the table of the transform paths behind its hashes. Its users (animators)
// hear "OnDidModifyAvatar" when it has been (re)loaded and when it goes away. A constant whose
// indices do not all name something that exists is refused when read: the avatar then has no
// constant and says why in the log.

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/BlobTransfer.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/TOSMap.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class Avatar : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Avatar, NamedObject, 90)
  public:
    static constexpr size_t kBlockSize = 4096;

    Avatar(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Avatar)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Tells the users.
    void FinishLoading(int mode) override;
    // Rebuilds a human-to-rig skeleton map whose length does not match the human's skeleton.
    void CheckConsistency() override;

    const kinara::AvatarConstant* GetAsset() const { return m_Avatar; }
    bool IsHuman() const { return m_Avatar != nullptr && m_Avatar->IsHuman(); }
    const std::string& StringFromID(uint32_t id) const { return kinara::StringFromID(m_TOS, id); }

    void AddObjectUser(ObjectUserList& user) { ObjectUserList::LinkLists(m_UserList, user); }
    ObjectUserList& GetUserList() { return m_UserList; }

    // For the data tools: a constant made with the construction functions in GetAllocator(),
    // with the bytes it takes there (0: unknown, reading then chains blocks as it goes).
    kinara::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    void SetAsset(kinara::AvatarConstant* constant, uint32_t size = 0)
    {
        m_Avatar = constant;
        m_AvatarSize = size;
    }
    kinara::TOSMap& GetTOS() { return m_TOS; }

  protected:
    // Tells the users before the constant goes.
    ~Avatar() override;

  private:
    void FinishRead(bool streamIntact, const char* blobRefusal);

    kinara::memory::ChainedAllocator m_Allocator{kBlockSize};
    kinara::AvatarConstant* m_Avatar = nullptr;
    kinara::TOSMap m_TOS;
    uint32_t m_AvatarSize = 0;
    ObjectUserList m_UserList;
};
VORNA_DECLARE_CLASS_REGISTRAR(Avatar)

template <class TransferFunction> void Avatar::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return; // neither the constant nor the names hold references
    else
    {
        transfer.Transfer(m_AvatarSize, "m_AvatarSize");
        const char* refusal = nullptr;
        if constexpr (TransferFunction::kIsTypeTree)
        {
            kinara::AvatarConstant layout;
            kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
            blob.Transfer(layout, "m_Avatar");
        }
        else
        {
            if (m_Avatar == nullptr)
            {
                // One block for the constant, unless the stored size is more than the bytes
                // left could fill.
                if constexpr (TransferFunction::kIsReading)
                    if (m_AvatarSize <= transfer.GetStream().GetBytesLeft() * 4)
                        m_Allocator.Reserve(m_AvatarSize);
                m_Avatar = kinara::memory::Construct<kinara::AvatarConstant>(m_Allocator);
            }
            kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
            blob.Transfer(*m_Avatar, "m_Avatar");
            refusal = blob.GetRefusal();
        }
        transfer.Transfer(m_TOS, "m_TOS");
        if constexpr (TransferFunction::kIsReading)
            FinishRead(!transfer.GetStream().IsOutOfRange(), refusal);
        else
            (void)refusal;
    }
}

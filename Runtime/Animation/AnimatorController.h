#pragma once
// An animator controller (class 91): the compiled controller constant in its own chained
// allocator, the table of strings behind its hashes, and the clips its leaves play. A changed
// clip ("OnDidModifyMotion") is forwarded to the users as "OnDidModifyAnimatorController".
// A constant whose indices do not all name something that exists is refused when read: the
// asset then has no constant and says why in the log.

#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/Kinara/BlobTransfer.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/TOSMap.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class AnimatorController : public RuntimeAnimatorController
{
    VORNA_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91)
  public:
    static constexpr size_t kBlockSize = 4096;

    AnimatorController(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(AnimatorController)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void FinishLoading(int mode) override;

    const kinara::ControllerConstant* GetControllerConstant() override { return m_Controller; }
    // Built when the asset finishes loading, never on request.
    const kinara::AnimationSet* GetAnimationSet() override { return m_AnimationSet; }
    ClipList GetAnimationClips() override { return m_AnimationClips; }
    ClipList GetDependencyClips() override { return GetAnimationClips(); }
    const std::string& StringFromID(uint32_t id) override { return kinara::StringFromID(m_TOS, id); }

    // For the data tools: a constant made with the construction functions in GetAllocator(),
    // its names and its clips. The stored size becomes 0: reading then reserves nothing ahead.
    kinara::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    void SetController(kinara::ControllerConstant* constant);
    kinara::TOSMap& GetTOS() { return m_TOS; }
    ClipList& GetClipList() { return m_AnimationClips; }
    uint32_t GetControllerSize() const { return m_ControllerSize; }

  protected:
    // Tells the users before the constant goes.
    ~AnimatorController() override;

  private:
    // The set lives in an allocator of its own, so a rebuild frees the old one.
    void RebuildAnimationSet();
    void DropAnimationSet();
    void DropController();
    void FinishRead(bool streamIntact, const char* blobRefusal);

    ClipList m_AnimationClips;
    kinara::memory::ChainedAllocator m_Allocator{kBlockSize};
    kinara::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    kinara::TOSMap m_TOS;
    kinara::memory::ChainedAllocator m_SetAllocator{kBlockSize};
    kinara::AnimationSet* m_AnimationSet = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(AnimatorController)

template <class TransferFunction> void AnimatorController::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.Transfer(m_AnimationClips, "m_AnimationClips");
        return;
    }
    else
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_ControllerSize, "m_ControllerSize");
        const char* refusal = nullptr;
        if constexpr (TransferFunction::kIsTypeTree)
        {
            kinara::ControllerConstant layout;
            kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
            blob.Transfer(layout, "m_Controller");
        }
        else
        {
            if (m_Controller == nullptr)
            {
                // One block for the whole constant, unless the stored size is more than the
                // bytes left could fill (a damaged size then costs only what the read needs).
                if constexpr (TransferFunction::kIsReading)
                    if (m_ControllerSize <= transfer.GetStream().GetBytesLeft() * 4)
                        m_Allocator.Reserve(m_ControllerSize);
                m_Controller = kinara::memory::Construct<kinara::ControllerConstant>(m_Allocator);
            }
            kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
            blob.Transfer(*m_Controller, "m_Controller");
            refusal = blob.GetRefusal();
        }
        transfer.Transfer(m_TOS, "m_TOS");
        transfer.Transfer(m_AnimationClips, "m_AnimationClips");
        transfer.Align();
        if constexpr (TransferFunction::kIsReading)
            FinishRead(!transfer.GetStream().IsOutOfRange(), refusal);
        else
            (void)refusal;
    }
}

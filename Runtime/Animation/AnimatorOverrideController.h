#pragma once
// Plays another controller's constant with some of its clips replaced (class 221). Its clip
// list has exactly the controller's entries, so the constant's clip indices stay valid. It
// hears when the controller or a clip changes and passes that on to its own users.
//
// A controller that does not resolve (not loaded yet) leaves the override list as it is: it is
// the asset's data, and is written out unchanged. Override controllers that name each other
// round a circle play nothing.

#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    VORNA_DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221)
  public:
    typedef std::vector<AnimationClipOverride> OverrideList;

    AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode);
    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(AnimatorOverrideController)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Controller, "m_Controller");
        transfer.Transfer(m_Clips, "m_Clips");
    }

    // Links into the controller's user list (replacing an earlier link) and tells its users.
    void FinishLoading(int mode) override;

    const kinara::ControllerConstant* GetControllerConstant() override;
    // Builds the set first when there is none (null while the controller does not resolve).
    // Not from inside a change message: building relinks the dependency lists.
    const kinara::AnimationSet* GetAnimationSet() override;
    // The controller's clips, each replaced by the override of the first entry for it whose
    // override clip is loaded.
    ClipList GetAnimationClips() override;
    // The same walk, but a found entry always yields its override, loaded or not.
    ClipList GetDependencyClips() override;
    const std::string& StringFromID(uint32_t id) override;

    // Relinks to the controller and tells the users.
    void Refresh();

    void BuildAnimationSet();
    void ClearAnimationSet();

    PPtr<RuntimeAnimatorController> GetController() const { return m_Controller; }
    void SetController(RuntimeAnimatorController* controller);
    OverrideList& GetClips() { return m_Clips; }

  protected:
    ~AnimatorOverrideController() override;

  private:
    static constexpr int kMaxOverrideDepth = 32;
    RuntimeAnimatorController* ResolveController() const;
    ClipList WalkClips(bool dependencies);

    PPtr<RuntimeAnimatorController> m_Controller;
    OverrideList m_Clips;
    kinara::AnimationSet* m_AnimationSet = nullptr;
    kinara::memory::KinaraAllocator m_SetAllocator;
    ObjectUserNode m_ControllerNode{this};
};
VORNA_DECLARE_CLASS_REGISTRAR(AnimatorOverrideController)

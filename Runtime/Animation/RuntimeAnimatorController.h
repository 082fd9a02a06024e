#pragma once
// What an Animator plays (class 93, abstract): a named asset that knows the objects using it
// (animators, override controllers) and links itself to the clips it depends on, so a changed
// clip reaches it and it can tell its users.

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Objects/PPtr.h"

#include <string>
#include <vector>

namespace kinara
{
struct AnimationSet;
struct ControllerConstant;
namespace memory
{
class Allocator;
}
} // namespace kinara

class RuntimeAnimatorController : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93)
  public:
    typedef std::vector<PPtr<AnimationClip>> ClipList;

    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);

    // The constant to play, or null.
    virtual const kinara::ControllerConstant* GetControllerConstant() = 0;
    // The bindings of the clips merged for the constant, or null. Valid until the next change
    // message ("OnDidModifyAnimatorController") of this controller.
    virtual const kinara::AnimationSet* GetAnimationSet() = 0;
    // The clips the constant plays, in clip index order.
    virtual ClipList GetAnimationClips() = 0;
    // The name behind a hash of the constant, or "".
    virtual const std::string& StringFromID(uint32_t id) = 0;
    // Relinks the dependency list with the user lists of the loaded clips of GetDependencyClips
    // (dereferencing may load them).
    virtual void UpdateDependencies();
    virtual ClipList GetDependencyClips() = 0;

    // Links a user (an animator's or an override controller's list) with this controller's.
    void AddObjectUser(ObjectUserList& user) { ObjectUserList::LinkLists(m_UserList, user); }
    ObjectUserList& GetUserList() { return m_UserList; }
    ObjectUserList& GetDependencyList() { return m_DependencyList; }
    void NotifyUsers(const EngineMessage& message) { m_UserList.SendMessage(message); }

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    // The set of the constant and the clips (each resolved, which may load it; a missing clip
    // or one without muscle clip leaves its slot empty). Null for a null constant.
    static kinara::AnimationSet* CreateAnimationSetForClips(const kinara::ControllerConstant* constant,
                                                            const ClipList& clips,
                                                            kinara::memory::Allocator& allocator);

    // Tells the users (once), then unlinks both lists.
    ~RuntimeAnimatorController() override;
    // "OnDidModifyAnimatorController" to the users, the first time only: a subclass sends it
    // before freeing what its users read.
    void NotifyUsersOfDestruction();

  private:
    ObjectUserList m_UserList;
    ObjectUserList m_DependencyList;
    bool m_DestructionNotified = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(RuntimeAnimatorController)

/*
 * Backs the authorization manager's host interface with engine objects: operations for callers to
 * wait on, and a dialog game object known outside only by its instance ID. Later dialog calls look
 * that ID up again, so a dialog destroyed elsewhere reads as gone instead of leaving a stale
 * pointer.
 */
#include "Runtime/Player/UserAuthorizationHost.h"

#include "Runtime/Core/Authorization/UserAuthorizationManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
constexpr int kDialogHideFlags = 1;

// Gives null for ID 0, for an ID that no longer resolves and for an object of another class; the
// exact class comparison is what makes the downcast valid.
GameObject* FindDialog(int instanceID)
{
    Object* object = instanceID != 0 ? Object::IDToPointer(instanceID) : nullptr;
    return object != nullptr && object->GetClassID() == kGameObjectClassID ? static_cast<GameObject*>(object)
                                                                           : nullptr;
}
} // namespace

bool UserAuthorizationManagerOperation::IsDone() const
{
    return GetUserAuthorizationManager().GetRequestedModes() == 0;
}

AsyncOperation* PlayerUserAuthorizationHost::CreateOperation(UserAuthorizationOperationKind kind)
{
    if (kind == UserAuthorizationOperationKind::Request)
        return new UserAuthorizationManagerOperation();
    return new UserAuthorizationManagerErrorOperation();
}

int PlayerUserAuthorizationHost::CreateDialog()
{
    GameObject* dialog = CreateGameObjectWithComponents("", {"Transform", "UserAuthorizationDialog"});
    // 0 reports the failure, and FindDialog takes 0 as no dialog.
    if (dialog == nullptr)
        return 0;
    dialog->SetHideFlags(kDialogHideFlags);
    return dialog->GetInstanceID();
}

bool PlayerUserAuthorizationHost::IsDialogAlive(int instanceID)
{
    return FindDialog(instanceID) != nullptr;
}

void PlayerUserAuthorizationHost::DestroyDialog(int instanceID)
{
    if (GameObject* dialog = FindDialog(instanceID))
        DestroyObjectImmediate(dialog);
}

MonoBehaviour* PlayerUserAuthorizationHost::GetDialogScript(int instanceID)
{
    GameObject* dialog = FindDialog(instanceID);
    Component* script =
        dialog != nullptr ? dialog->FindComponentOfExactClass(kMonoBehaviourClassID) : nullptr;
    // The script component is a MonoBehaviour by its class; the player knows it only by that ID.
    return reinterpret_cast<MonoBehaviour*>(script);
}

void InstallUserAuthorizationHost()
{
    // Static, so the address handed to the manager stays valid after this function returns.
    static PlayerUserAuthorizationHost host;
    GetUserAuthorizationManager().SetHost(&host);
}

#pragma once

// The player's side of the authorization manager: the operations the managed API waits on and the
// dialog game object. Installed by InitializeEngine. Main thread only.

#include "Runtime/Core/Authorization/IUserAuthorizationHost.h"
#include "Runtime/Objects/AsyncOperation.h"

// Done once the manager has no open request.
class UserAuthorizationManagerOperation : public AsyncOperation
{
  public:
    bool IsDone() const override;
    float GetProgress() const override { return 0.0f; }
};

// Done from the start: the request was refused or needed nothing.
class UserAuthorizationManagerErrorOperation : public AsyncOperation
{
  public:
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 0.0f; }
};

class PlayerUserAuthorizationHost : public IUserAuthorizationHost
{
  public:
    AsyncOperation* CreateOperation(UserAuthorizationOperationKind kind) override;
    void RetainOperation(AsyncOperation* operation) override { operation->Retain(); }
    void ReleaseOperation(AsyncOperation* operation) override { operation->Release(); }
    void CompleteOperation(AsyncOperation* operation) override { operation->InvokeCoroutine(); }

    int CreateDialog() override;
    bool IsDialogAlive(int instanceID) override;
    void DestroyDialog(int instanceID) override;
    MonoBehaviour* GetDialogScript(int instanceID) override;
};

// Hands the manager the player's host.
void InstallUserAuthorizationHost();

#pragma once

class AsyncOperation;
class MonoBehaviour;

enum class UserAuthorizationOperationKind
{
    // Done while the manager has no open request.
    Request,
    // Always done.
    Error,
};

// What the authorization manager needs of the layers above the core: the asynchronous
// operations it hands to the managed API, and the dialog game object. The player installs
// the real host; the manager never looks inside an operation. Main thread only.
class IUserAuthorizationHost
{
  public:
    virtual ~IUserAuthorizationHost() = default;

    // A new operation holding one reference, for the caller. Progress 0.
    virtual AsyncOperation* CreateOperation(UserAuthorizationOperationKind kind) = 0;
    virtual void RetainOperation(AsyncOperation* operation) = 0;
    virtual void ReleaseOperation(AsyncOperation* operation) = 0;
    // Runs the operation's completion callback.
    virtual void CompleteOperation(AsyncOperation* operation) = 0;

    // A game object with an empty name, a Transform and the UserAuthorizationDialog script,
    // hide flags 1; its instance ID, or 0 when it could not be made.
    virtual int CreateDialog() = 0;
    virtual bool IsDialogAlive(int instanceID) = 0;
    // Destroys the object at once.
    virtual void DestroyDialog(int instanceID) = 0;
    // The dialog's script component, or null.
    virtual MonoBehaviour* GetDialogScript(int instanceID) = 0;
};

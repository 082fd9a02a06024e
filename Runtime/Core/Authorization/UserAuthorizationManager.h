#pragma once

#include "Runtime/Core/Authorization/IUserAuthorizationHost.h"

// How this device answers requests for user permission (camera, microphone). Set at start-up.
enum class UserAuthorizationAnswer
{
    // Camera and microphone are granted from the start; any other request is granted at once.
    Grant,
    // Nothing is granted; every request is refused at once.
    Deny,
    // Nothing is granted; a request stays open until the dialog's script replies.
    Ask,
};

// Answers the managed API's requests for user permission. Bits: 1 camera, 2 microphone.
// A request returns an operation that finishes once the request is answered; while a request
// is open the GUI pass asks for a dialog whose script draws the question. Main thread only.
class UserAuthorizationManager
{
  public:
    UserAuthorizationManager();

    // Without a host, requests are answered all the same but return no operation and no dialog
    // is made. The host must outlive its installation.
    void SetHost(IUserAuthorizationHost* host) { m_Host = host; }
    // Resets the granted modes to the answer's starting set. Call before the first request.
    void SetAnswer(UserAuthorizationAnswer answer);
    UserAuthorizationAnswer GetAnswer() const { return m_Answer; }

    // The caller receives a reference to the operation.
    AsyncOperation* RequestUserAuthorization(int modes);
    // 1 grants the requested modes; anything else refuses them.
    void ReplyToUserAuthorizationRequest(int reply);

    // True when every bit of modes is granted.
    bool HasUserAuthorization(int modes) const { return (m_GrantedModes & modes) == modes; }
    int GetGrantedModes() const { return m_GrantedModes; }
    // The modes of the open request, 0 when none is open.
    int GetRequestedModes() const { return m_RequestedModes; }

    // Called on every GUI pass: makes the dialog while a request is open and destroys it once
    // none is. The dialog's script, or null.
    MonoBehaviour* GetAuthorizationDialog();

  private:
    AsyncOperation* CreateOperation(UserAuthorizationOperationKind kind);

    IUserAuthorizationHost* m_Host = nullptr;
    UserAuthorizationAnswer m_Answer = UserAuthorizationAnswer::Grant;
    int m_GrantedModes;
    int m_RequestedModes = 0;
    AsyncOperation* m_PendingOperation = nullptr;
    int m_Dialog = 0; // instance ID of the dialog game object, 0 for none
};

UserAuthorizationManager& GetUserAuthorizationManager();

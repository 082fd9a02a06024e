/*
 * Keeps the granted permission modes and at most one open request. A request is either answered at
 * once from the configured answer or stays open until a reply arrives, which updates the modes and
 * completes the pending operation. The dialog follows the open request and is created or destroyed
 * when GetAuthorizationDialog is called.
 */
#include "Runtime/Core/Authorization/UserAuthorizationManager.h"

#include "Runtime/Core/Log/LogAssert.h"

static constexpr int kModesGrantedFromStart = 1 | 2;

static int StartingModes(UserAuthorizationAnswer answer)
{
    return answer == UserAuthorizationAnswer::Grant ? kModesGrantedFromStart : 0;
}

// m_Answer is declared before m_GrantedModes, so it already holds its default here.
UserAuthorizationManager::UserAuthorizationManager() : m_GrantedModes(StartingModes(m_Answer)) {}

void UserAuthorizationManager::SetAnswer(UserAuthorizationAnswer answer)
{
    m_Answer = answer;
    m_GrantedModes = StartingModes(answer);
}

AsyncOperation* UserAuthorizationManager::CreateOperation(UserAuthorizationOperationKind kind)
{
    return m_Host != nullptr ? m_Host->CreateOperation(kind) : nullptr;
}

AsyncOperation* UserAuthorizationManager::RequestUserAuthorization(int modes)
{
    if (m_RequestedModes != 0)
    {
        ErrorString("A RequestUserAuthorization is already pending.");
        return CreateOperation(UserAuthorizationOperationKind::Error);
    }
    // Nothing is left to ask, so the caller gets an operation that is already done. Modes 0 also
    // ends here.
    if (HasUserAuthorization(modes))
        return CreateOperation(UserAuthorizationOperationKind::Error);

    m_RequestedModes = modes;
    AsyncOperation* operation = CreateOperation(UserAuthorizationOperationKind::Request);
    if (operation != nullptr)
    {
        // A second reference for m_PendingOperation; the first belongs to the caller and survives
        // an immediate reply.
        m_Host->RetainOperation(operation);
        m_PendingOperation = operation;
    }

    // This platform has no one to ask unless the setting says so.
    if (m_Answer == UserAuthorizationAnswer::Grant)
        ReplyToUserAuthorizationRequest(1);
    else if (m_Answer == UserAuthorizationAnswer::Deny)
        ReplyToUserAuthorizationRequest(0);
    return operation;
}

void UserAuthorizationManager::ReplyToUserAuthorizationRequest(int reply)
{
    if (reply == 1)
        m_GrantedModes |= m_RequestedModes;
    // The request and the pending pointer are cleared before the callback runs, so the callback
    // can start a new request.
    m_RequestedModes = 0;
    if (m_PendingOperation != nullptr)
    {
        AsyncOperation* operation = m_PendingOperation;
        m_PendingOperation = nullptr;
        m_Host->CompleteOperation(operation);
        m_Host->ReleaseOperation(operation);
    }
}

MonoBehaviour* UserAuthorizationManager::GetAuthorizationDialog()
{
    if (m_Host == nullptr)
        return nullptr;
    if (m_RequestedModes == 0)
    {
        if (m_Dialog != 0)
        {
            if (m_Host->IsDialogAlive(m_Dialog))
                m_Host->DestroyDialog(m_Dialog);
            m_Dialog = 0;
        }
        return nullptr;
    }
    // A dialog destroyed elsewhere is made again while the request is open.
    if (m_Dialog == 0 || !m_Host->IsDialogAlive(m_Dialog))
        m_Dialog = m_Host->CreateDialog();
    return m_Dialog != 0 ? m_Host->GetDialogScript(m_Dialog) : nullptr;
}

UserAuthorizationManager& GetUserAuthorizationManager()
{
    static UserAuthorizationManager manager;
    return manager;
}

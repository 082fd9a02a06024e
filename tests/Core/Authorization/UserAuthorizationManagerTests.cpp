/*
 * Runs UserAuthorizationManager against a fake host that records what the manager asks of it. A
 * request goes from the manager to the host, which hands out an operation; under Ask it then stays
 * open until ReplyToUserAuthorizationRequest settles it, while Grant and Deny settle it within the
 * call. The tests read reference counts, completion flags and dialog IDs from the fake, and the
 * granted and requested modes from the manager. Modes are bit masks, so 3 covers modes 1 and 2.
 * SetHost has to come before a request that should return an operation.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Authorization/UserAuthorizationManager.h"
#include "Runtime/Core/Log/LogCapture.h"

#include <deque>
#include <string>
#include <vector>

namespace
{
// Operations and the dialog as plain records; the manager only passes their pointers and IDs
// back, so these stand in for the real asynchronous operations and game objects.
class FakeHost : public IUserAuthorizationHost
{
  public:
    struct Operation
    {
        UserAuthorizationOperationKind kind;
        // A new operation starts with the one reference that belongs to the caller; an open
        // request raises the count to 2 and settling it brings it back to 1.
        int references = 1;
        bool completed = false;
    };

    AsyncOperation* CreateOperation(UserAuthorizationOperationKind kind) override
    {
        operations.push_back(Operation{kind});
        return reinterpret_cast<AsyncOperation*>(&operations.back());
    }
    void RetainOperation(AsyncOperation* operation) override { Get(operation).references++; }
    void ReleaseOperation(AsyncOperation* operation) override { Get(operation).references--; }
    void CompleteOperation(AsyncOperation* operation) override { Get(operation).completed = true; }

    int CreateDialog() override
    {
        ++dialogsCreated;
        liveDialog = nextDialogID;
        // IDs run -12, -14, -16, so a dialog made again has an ID of its own and destroyed shows
        // which one was removed.
        nextDialogID -= 2;
        return liveDialog;
    }
    // liveDialog is 0 while there is no dialog, so without the first check ID 0 would count as
    // alive then.
    bool IsDialogAlive(int instanceID) override { return instanceID != 0 && instanceID == liveDialog; }
    void DestroyDialog(int instanceID) override
    {
        destroyed.push_back(instanceID);
        if (instanceID == liveDialog)
            liveDialog = 0;
    }
    MonoBehaviour* GetDialogScript(int instanceID) override
    {
        return instanceID == liveDialog ? reinterpret_cast<MonoBehaviour*>(&dialogScript) : nullptr;
    }

    static Operation& Get(AsyncOperation* operation) { return *reinterpret_cast<Operation*>(operation); }
    // Done as the real operations answer it.
    bool IsDone(AsyncOperation* operation, const UserAuthorizationManager& manager) const
    {
        // An Error operation is done from the start; a Request is done once the manager has no
        // requested modes left, whatever completed says.
        const Operation& op = Get(operation);
        return op.kind == UserAuthorizationOperationKind::Error || manager.GetRequestedModes() == 0;
    }
    MonoBehaviour* Script() { return reinterpret_cast<MonoBehaviour*>(&dialogScript); }

    std::deque<Operation> operations; // stable addresses
    int dialogsCreated = 0;
    int liveDialog = 0;
    int nextDialogID = -12;
    std::vector<int> destroyed;
    int dialogScript = 0;
};

class UserAuthorizationTest : public ::testing::Test
{
  protected:
    void Use(UserAuthorizationAnswer answer)
    {
        m_Manager.SetHost(&m_Host);
        m_Manager.SetAnswer(answer);
    }

    // Declared before the manager, so it is destroyed after it and the pointer given to SetHost
    // stays valid for the manager's whole life.
    FakeHost m_Host;
    UserAuthorizationManager m_Manager;
    LogCapture m_Log;
};
} // namespace

TEST_F(UserAuthorizationTest, EachSettingAnswersRequestsAtOnceOrLeavesThemOpen)
{
    struct Row
    {
        const char* name;
        UserAuthorizationAnswer answer;
        int grantedAtStart;
        int requested;
        UserAuthorizationOperationKind kind;
        bool doneAtOnce;
        int grantedAfter;
    };
    const Row rows[] = {
        {"grant: camera and microphone already granted", UserAuthorizationAnswer::Grant, 3, 3,
         UserAuthorizationOperationKind::Error, true, 3},
        {"grant: another mode is granted at once", UserAuthorizationAnswer::Grant, 3, 4,
         UserAuthorizationOperationKind::Request, true, 7},
        {"deny: refused at once", UserAuthorizationAnswer::Deny, 0, 1,
         UserAuthorizationOperationKind::Request, true, 0},
        {"ask: stays open for the dialog", UserAuthorizationAnswer::Ask, 0, 2,
         UserAuthorizationOperationKind::Request, false, 0},
        {"nothing asked", UserAuthorizationAnswer::Ask, 0, 0, UserAuthorizationOperationKind::Error, true, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FakeHost host;
        UserAuthorizationManager manager;
        manager.SetHost(&host);
        manager.SetAnswer(row.answer);
        EXPECT_EQ(row.grantedAtStart, manager.GetGrantedModes());

        // Grant adds the requested bits to those held: 3 with a request for 4 gives 7. A request
        // for bits that are already granted, or for none, gets an Error operation and logs
        // nothing.
        AsyncOperation* operation = manager.RequestUserAuthorization(row.requested);
        ASSERT_NE(nullptr, operation);
        EXPECT_EQ(row.kind, FakeHost::Get(operation).kind);
        EXPECT_EQ(row.doneAtOnce, host.IsDone(operation, manager));
        EXPECT_EQ(row.grantedAfter, manager.GetGrantedModes());
        // Answered requests leave only the caller's reference; an open one holds a second.
        EXPECT_EQ(row.doneAtOnce ? 1 : 2, FakeHost::Get(operation).references);
        // Asking for the dialog is what creates it, so the count on the next line has to be read
        // after this call.
        EXPECT_EQ(row.doneAtOnce ? nullptr : host.Script(), manager.GetAuthorizationDialog());
        EXPECT_EQ(row.doneAtOnce ? 0 : 1, host.dialogsCreated);
    }
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(UserAuthorizationTest, TheDefaultDeviceGrantsCameraAndMicrophone)
{
    UserAuthorizationManager manager;
    EXPECT_EQ(UserAuthorizationAnswer::Grant, manager.GetAnswer());
    EXPECT_TRUE(manager.HasUserAuthorization(1));
    EXPECT_TRUE(manager.HasUserAuthorization(3));
    EXPECT_FALSE(manager.HasUserAuthorization(4));
    // Without a host a request is still answered.
    EXPECT_EQ(nullptr, manager.RequestUserAuthorization(4));
    // The null result only means there was no host to make an operation; the grant itself went
    // through, 3 | 4 = 7.
    EXPECT_TRUE(manager.HasUserAuthorization(7));
    EXPECT_EQ(nullptr, manager.GetAuthorizationDialog());
}

TEST_F(UserAuthorizationTest, ASecondRequestWhileOneIsOpenIsRefusedAndTheFirstStaysOpen)
{
    Use(UserAuthorizationAnswer::Ask);
    AsyncOperation* first = m_Manager.RequestUserAuthorization(1);
    AsyncOperation* second = m_Manager.RequestUserAuthorization(2);
    ASSERT_EQ(1u, m_Log.Entries().size());
    EXPECT_EQ("A RequestUserAuthorization is already pending.", m_Log.Entries()[0].message);
    EXPECT_EQ(kLogTypeError, m_Log.Entries()[0].type);
    EXPECT_EQ(UserAuthorizationOperationKind::Error, FakeHost::Get(second).kind);
    EXPECT_FALSE(m_Host.IsDone(first, m_Manager));
    // Still 1 and not 2 or 3: the refused request neither replaces the open modes nor adds to
    // them.
    EXPECT_EQ(1, m_Manager.GetRequestedModes());
}

TEST_F(UserAuthorizationTest, RepliesGrantOrRefuseAndTheDialogComesAndGoes)
{
    Use(UserAuthorizationAnswer::Ask);
    AsyncOperation* camera = m_Manager.RequestUserAuthorization(1);
    EXPECT_EQ(m_Host.Script(), m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(m_Host.Script(), m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(1, m_Host.dialogsCreated);

    // Destroyed from outside (a level load): made again while the request is open.
    m_Host.liveDialog = 0;
    EXPECT_EQ(m_Host.Script(), m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(2, m_Host.dialogsCreated);

    m_Manager.ReplyToUserAuthorizationRequest(0);
    EXPECT_TRUE(FakeHost::Get(camera).completed);
    EXPECT_EQ(1, FakeHost::Get(camera).references);
    EXPECT_FALSE(m_Manager.HasUserAuthorization(1));
    EXPECT_EQ(0, m_Manager.GetRequestedModes());
    EXPECT_EQ(nullptr, m_Manager.GetAuthorizationDialog());
    // Only the second dialog is here: -12 vanished without the manager destroying it.
    EXPECT_EQ(std::vector<int>{-14}, m_Host.destroyed);

    // No GetAuthorizationDialog call comes between this request and its reply, so no dialog is
    // made and dialogsCreated is still 2 at the end.
    AsyncOperation* both = m_Manager.RequestUserAuthorization(3);
    m_Manager.ReplyToUserAuthorizationRequest(1);
    EXPECT_TRUE(m_Host.IsDone(both, m_Manager));
    EXPECT_TRUE(m_Manager.HasUserAuthorization(3));
    // Already granted now: done at once, no dialog.
    AsyncOperation* again = m_Manager.RequestUserAuthorization(1);
    EXPECT_EQ(UserAuthorizationOperationKind::Error, FakeHost::Get(again).kind);
    EXPECT_EQ(nullptr, m_Manager.GetAuthorizationDialog());
    EXPECT_EQ(2, m_Host.dialogsCreated);
    EXPECT_TRUE(m_Log.Entries().empty());
}

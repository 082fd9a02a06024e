// The player's operations and dialog object behind the authorization manager, over the
// process-wide manager the managed API talks to.
#include "Runtime/Core/Authorization/UserAuthorizationManager.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Player/UserAuthorizationHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The manager outlives each test, so the fixture switches it to Ask, which leaves requests open,
// and puts it back to Grant at the end.
class UserAuthorizationHostTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        InstallUserAuthorizationHost();
        manager().SetAnswer(UserAuthorizationAnswer::Ask);
    }
    void TearDown() override
    {
        // Order matters here: the reply closes a request that a failed test left open, the dialog
        // call is then the pass that removes its dialog, and only after that does the answer
        // change.
        manager().ReplyToUserAuthorizationRequest(0);
        manager().GetAuthorizationDialog();
        manager().SetAnswer(UserAuthorizationAnswer::Grant);
    }
    static UserAuthorizationManager& manager() { return GetUserAuthorizationManager(); }
};

// At namespace scope because the callback is a plain function pointer and cannot capture. The test
// resets it before use.
int s_AuthorizationCompletions = 0;
void CountAuthorizationCompletion(void*)
{
    ++s_AuthorizationCompletions;
}
} // namespace

TEST_F(UserAuthorizationHostTest, AnOpenRequestIsDoneOnceAnsweredAndARefusedOneAtOnce)
{
    AsyncOperation* open = manager().RequestUserAuthorization(1);
    ASSERT_NE(nullptr, open);
    EXPECT_NE(nullptr, dynamic_cast<UserAuthorizationManagerOperation*>(open));
    EXPECT_FALSE(open->IsDone());
    EXPECT_FLOAT_EQ(0.0f, open->GetProgress());
    // Answering drops the manager's reference, so the count goes from 2 to 1 and the test's own
    // Release below gives up the last one.
    EXPECT_EQ(2, open->GetReferenceCount()) << "the caller's and the manager's";
    s_AuthorizationCompletions = 0;
    open->SetCoroutineCallback([](Object*, void*) {}, nullptr, nullptr, &CountAuthorizationCompletion);

    LogCapture log;
    // A second request is refused while the first is open, even for a different mode. The caller
    // still gets an operation, already done, so waiting on it ends at once.
    AsyncOperation* refused = manager().RequestUserAuthorization(2);
    ASSERT_NE(nullptr, refused);
    EXPECT_NE(nullptr, dynamic_cast<UserAuthorizationManagerErrorOperation*>(refused));
    EXPECT_TRUE(refused->IsDone());
    EXPECT_TRUE(log.Contains("A RequestUserAuthorization is already pending."));

    manager().ReplyToUserAuthorizationRequest(1);
    EXPECT_TRUE(open->IsDone());
    EXPECT_EQ(1, s_AuthorizationCompletions) << "the waiting coroutine resumes";
    EXPECT_EQ(1, open->GetReferenceCount());
    EXPECT_TRUE(manager().HasUserAuthorization(1));
    open->Release();
    refused->Release();
}

// Counts game objects of every origin, so a result only means something against a count taken
// earlier in the same test.
static int CountDialogCandidates()
{
    std::vector<int32_t> ids;
    return Object::FindAllDerivedObjects(kGameObjectClassID, &ids, false);
}

TEST_F(UserAuthorizationHostTest, TheDialogIsAHiddenUnnamedObjectWhileARequestIsOpen)
{
    // The first half drives a host directly, without the manager, to look at the dialog object
    // itself.
    PlayerUserAuthorizationHost host;
    LogCapture log;
    const int id = host.CreateDialog();
    auto* dialog = static_cast<GameObject*>(Object::IDToPointer(id));
    ASSERT_NE(nullptr, dialog);
    EXPECT_STREQ("", dialog->GetName());
    EXPECT_EQ(1, dialog->GetHideFlags());
    // VornaEngine has no dialog script: the object keeps its transform and has no script to draw.
    EXPECT_EQ(1, dialog->GetComponentCount());
    EXPECT_EQ(nullptr, host.GetDialogScript(id));
    host.DestroyDialog(id);
    // Asked by ID, since the dialog pointer is no longer valid after DestroyDialog.
    EXPECT_FALSE(host.IsDialogAlive(id));

    // Through the manager: made on the GUI pass while a request is open, gone on the pass after.
    const int before = CountDialogCandidates();
    AsyncOperation* request = manager().RequestUserAuthorization(2);
    manager().GetAuthorizationDialog();
    // The second pass must reuse the first one's dialog: the count rises by one, not two.
    manager().GetAuthorizationDialog();
    EXPECT_EQ(before + 1, CountDialogCandidates());
    manager().ReplyToUserAuthorizationRequest(0);
    // This call also removes the dialog, so it has to come before the count.
    EXPECT_EQ(nullptr, manager().GetAuthorizationDialog());
    EXPECT_EQ(before, CountDialogCandidates());
    EXPECT_FALSE(manager().HasUserAuthorization(2));
    request->Release();
}

// Not on the fixture, so the answer is never set to Ask and requests do not wait for a reply.
TEST(UserAuthorizationPlayer, ThePlayerGrantsEveryRequestAtOnce)
{
    InstallUserAuthorizationHost();
    UserAuthorizationManager& manager = GetUserAuthorizationManager();
    // Camera and microphone were granted from the start; any other mode is granted when asked.
    for (int modes : {1, 3, 4})
    {
        AsyncOperation* operation = manager.RequestUserAuthorization(modes);
        ASSERT_NE(nullptr, operation) << modes;
        EXPECT_TRUE(operation->IsDone()) << modes;
        operation->Release();
    }
    // Modes combine as bits: 1, 3 and 4 together give 7.
    EXPECT_TRUE(manager.HasUserAuthorization(7));
    EXPECT_EQ(0, manager.GetRequestedModes());
    manager.SetAnswer(UserAuthorizationAnswer::Grant);
}

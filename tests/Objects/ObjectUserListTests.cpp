/*
 * Checks that links between user lists and nodes stay correct on both sides while they are added,
 * moved, cleared and destroyed, and that messages reach the owners through them. A list entry
 * names its partner and the place of the matching entry there, or -1 if the partner is a node.
 * Removal fills the gap with the last entry, so the partner of that entry must learn its new
 * place. ExpectConsistent follows each entry to its partner and back.
 */
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "tests/Objects/ObjectTestClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks the symmetric invariant of every entry of the list.
void ExpectConsistent(const ObjectUserList& list)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
    {
        SCOPED_TRACE(i);
        const UserListLink& entry = list.GetEntry(i);
        // The index decides what the partner pointer may be cast to, so it has to be tested before
        // the cast.
        if (entry.index == -1)
        {
            const ObjectUserNode* node = static_cast<const ObjectUserNode*>(entry.partner);
            EXPECT_EQ(node->GetTarget(), &list);
            EXPECT_EQ(node->GetIndex(), (int32_t)i);
        }
        else
        {
            const ObjectUserList* partner = static_cast<const ObjectUserList*>(entry.partner);
            // Stops here on a bad index, since the next two lines would read outside the partner's
            // entries.
            ASSERT_LT((size_t)entry.index, partner->GetCount());
            EXPECT_EQ(partner->GetEntry((size_t)entry.index).partner, &list);
            EXPECT_EQ(partner->GetEntry((size_t)entry.index).index, (int32_t)i);
        }
    }
}

// Owners only need distinct addresses here.
Object* Owner(int n)
{
    // Adding 1 keeps Owner(0) from being null: it is 0x1000, and Owner(4) is 0x5000. These
    // pointers must not be dereferenced, so such lists cannot be used to send messages.
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(0x1000 * (n + 1)));
}
} // namespace

TEST(ObjectUserList, LinksAreSymmetric)
{
    ObjectUserList clip(Owner(0)), animator(Owner(1)), controller(Owner(2));
    ObjectUserNode a(Owner(3)), b(Owner(4));
    ObjectUserList::LinkLists(clip, animator);
    a.Link(clip);
    ObjectUserList::LinkLists(clip, controller);
    b.Link(clip);
    ObjectUserList::LinkLists(controller, animator);

    EXPECT_EQ(clip.GetCount(), 4u);
    // The clip list fills in call order: animator at 0, a at 1, controller at 2, b at 3.
    EXPECT_EQ(a.GetIndex(), 1);
    for (const ObjectUserList* list : {&clip, &animator, &controller})
        ExpectConsistent(*list);
}

TEST(ObjectUserList, RelinkingANodeMovesItAndUpdatesTheMovedEntry)
{
    ObjectUserList first(Owner(0)), second(Owner(1));
    ObjectUserNode a(Owner(2)), b(Owner(3)), c(Owner(4));
    a.Link(first);
    b.Link(first);
    c.Link(first);

    // Linking a linked node first takes it out of its old list. There [a, b, c] becomes [c, b], so
    // c's stored index has to change from 2 to 0 while b keeps 1.
    a.Link(second);
    EXPECT_EQ(first.GetCount(), 2u);
    EXPECT_EQ(second.GetCount(), 1u);
    EXPECT_EQ(a.GetTarget(), &second);
    EXPECT_EQ(a.GetIndex(), 0);
    // The last entry (c) moved into a's old place.
    EXPECT_EQ(c.GetIndex(), 0);
    EXPECT_EQ(b.GetIndex(), 1);
    ExpectConsistent(first);
    ExpectConsistent(second);

    // Removing the last entry changes no other.
    b.Clear();
    EXPECT_EQ(c.GetIndex(), 0);
    EXPECT_EQ(b.GetTarget(), nullptr);
    EXPECT_EQ(b.GetIndex(), -1);
    ExpectConsistent(first);
}

TEST(ObjectUserList, ClearUnlinksEveryPartner)
{
    ObjectUserList asset(Owner(0)), other(Owner(1));
    ObjectUserNode a(Owner(2)), b(Owner(3));
    a.Link(asset);
    ObjectUserList::LinkLists(asset, other);
    // Links the same two lists again, so asset holds four entries and other holds two. Clear has
    // to remove both links, not just the first it finds for that partner.
    ObjectUserList::LinkLists(other, asset);
    b.Link(asset);

    asset.Clear();
    EXPECT_EQ(asset.GetCount(), 0u);
    EXPECT_EQ(other.GetCount(), 0u);
    for (const ObjectUserNode* node : {&a, &b})
    {
        EXPECT_EQ(node->GetTarget(), nullptr);
        EXPECT_EQ(node->GetIndex(), -1);
    }
}

// First the users die before the list they point to, then the list dies before its user. Each
// destructor must undo the link on the surviving side.
TEST(ObjectUserList, DestroyingEitherSideLeavesNothingDangling)
{
    ObjectUserList asset(Owner(0));
    {
        ObjectUserNode user(Owner(1));
        ObjectUserList controller(Owner(2));
        user.Link(asset);
        ObjectUserList::LinkLists(asset, controller);
    }
    EXPECT_EQ(asset.GetCount(), 0u);

    ObjectUserNode survivor(Owner(3));
    {
        ObjectUserList shortLived(Owner(4));
        survivor.Link(shortLived);
    }
    EXPECT_EQ(survivor.GetTarget(), nullptr);
}

TEST(ObjectUserList, WalkGoesOnWhenReceiversUnlinkThemselves)
{
    ObjectUserList asset(Owner(0));
    ObjectUserNode users[4] = {ObjectUserNode(Owner(1)), ObjectUserNode(Owner(2)), ObjectUserNode(Owner(3)),
                               ObjectUserNode(Owner(4))};
    for (ObjectUserNode& user : users)
        user.Link(asset);

    // Every receiver unlinks itself, as a user does when told its asset changed.
    std::vector<Object*> visited;
    asset.ForEachUserOwnerFromLast(
        [&](Object* owner)
        {
            visited.push_back(owner);
            for (ObjectUserNode& user : users)
                if (user.GetOwner() == owner)
                    user.Clear();
        });
    EXPECT_THAT(visited, ::testing::ElementsAre(Owner(4), Owner(3), Owner(2), Owner(1)));
    EXPECT_EQ(asset.GetCount(), 0u);

    // A receiver that unlinks users below it: the walk stays in range and ends; the entry
    // swapped down into a lower position is visited again.
    for (ObjectUserNode& user : users)
        user.Link(asset);
    visited.clear();
    asset.ForEachUserOwnerFromLast(
        [&](Object* owner)
        {
            visited.push_back(owner);
            if (owner == Owner(4))
            {
                // The list holds users 0 to 3. Clearing users[0] moves users[3] to position 0, and
                // clearing users[1] moves users[2] to position 1. The walk continues at position 1
                // with Owner(3), then meets Owner(4) again at 0, where the repeated clears do
                // nothing.
                users[0].Clear();
                users[1].Clear();
            }
        });
    EXPECT_THAT(visited, ::testing::ElementsAre(Owner(4), Owner(3), Owner(4)));
    ExpectConsistent(asset);
}

TEST(ObjectUserList, SendMessageReachesEveryUsersOwnerLastFirst)
{
    // Handlers were registered by class init callbacks at start-up; freeze them as the player does.
    CreateMessageDispatchTable();
    // The table is shared by the whole process, so it is built only if that has not happened yet.
    if (!GetMessageDispatchTable()->IsBuilt())
        BuildMessageDispatchTable();

    TestOtherThing* asset = CreateObjectFromCode<TestOtherThing>();
    TestOtherThing* first = CreateObjectFromCode<TestOtherThing>();
    TestOtherThing* second = CreateObjectFromCode<TestOtherThing>();
    TestThing* deaf = CreateObjectFromCode<TestThing>(); // its class has no handler
    {
        // The inner scope destroys the lists and nodes before the objects that own them are
        // deleted below.
        ObjectUserList clip(asset), controller(second);
        ObjectUserNode node(first), deafNode(deaf);
        node.Link(clip);
        deafNode.Link(clip);
        ObjectUserList::LinkLists(clip, controller);

        TestOtherThing::s_MotionModifiedReceivers.clear();
        clip.SendMessage(kOnDidModifyMotion);
        // The clip's users are first, deaf and second, in that order. Going from the last, second
        // is reached through its linked list, deaf is passed over for lack of a handler, and first
        // comes through its node. The clip's own owner, asset, gets nothing.
        EXPECT_THAT(TestOtherThing::s_MotionModifiedReceivers, ::testing::ElementsAre(second, first));
    }
    for (Object* object : std::initializer_list<Object*>{asset, first, second, deaf})
        DeleteObjectAndUnpersist(object);
}

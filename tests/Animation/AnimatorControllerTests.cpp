/*
 * Builds small controller assets in memory, writes them to bytes, reads them back and watches who
 * is told when something changes. The first tests cover plain controllers: an exact round trip,
 * the refusal of damaged data, notices to users, and the animation set built from the clips. The
 * later ones put an override controller on top, which swaps clips and passes on the rest of what
 * its controller offers. Notices travel from clip to controller to override controller to a probe
 * that counts them. A controller has to finish loading before its clips are linked and its set
 * exists.
 */
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "tests/Animation/AnimatorUserProbe.h"
#include "tests/Animation/ClipTestSupport.h"
#include "tests/Animator/ControllerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Engine objects are destroyed through ObjectDeleter, not plain delete. Several tests reset such a
// pointer on purpose to see what destruction tells the users.
template <class T> using Owned = std::unique_ptr<T, ObjectDeleter>;

// The object is created and named but not finished loading, so tests that need dependency links or
// an animation set call FinishLoading themselves.
template <class T> Owned<T> Make(const char* name)
{
    Owned<T> object(CreateObjectFromCode<T>());
    object->SetName(name);
    return object;
}

// The bytes are copied out of the temporary buffer so that they can be kept, cut short, altered
// and compared with ==.
std::vector<uint8_t> Write(Object& object)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(object, bytes, 0);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

template <class T> Owned<T> Read(const std::vector<uint8_t>& bytes)
{
    // The target starts with an empty name and no content, so whatever it holds afterwards came
    // from the bytes. Refused data still returns an object; the refusal shows as a null controller
    // constant.
    Owned<T> object = Make<T>("");
    dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
    buffer.assign(bytes.begin(), bytes.end());
    ReadObjectFromMemory(*object, buffer, 0);
    return object;
}

// The locomotion controller with its names and two clips.
Owned<AnimatorController> MakeController(
    AnimationClip& idle, AnimationClip& walk,
    const std::function<void(kinara::ControllerConstant&, kinara::memory::Allocator&)>& damage = nullptr)
{
    Owned<AnimatorController> controller = Make<AnimatorController>("Locomotion");
    // The constant and anything `damage` adds come from the controller's own allocator, because
    // the controller holds on to them.
    kinara::ControllerConstant* constant = controllerfixture::Locomotion(controller->GetAllocator());
    if (damage)
        damage(*constant, controller->GetAllocator());
    // Damage is done before the constant is handed over, so the controller receives it already
    // broken and writes it out that way.
    controller->SetController(constant);
    // The table is keyed by the hash of each name; StringFromID turns a hash back into text
    // through it.
    for (const char* name : {"Idle", "Walk", "Speed", "Jump", "Base.Idle", "Base.Walk"})
        controller->GetTOS()[kinara::NameHash(name)] = name;
    // The order matters: the idle is clip 0 and the walk clip 1, and the tests look up the walk in
    // slot 1 of the animation set.
    controller->GetClipList() = {PPtr<AnimationClip>(&idle), PPtr<AnimationClip>(&walk)};
    return controller;
}
// A muscle clip of `curves` streamed curves over the given Transform bindings (path, attribute).
void GiveMuscleClip(AnimationClip& clip, std::initializer_list<std::pair<const char*, uint32_t>> bindings,
                    uint32_t curves)
{
    // The muscle clip and its data are built in the clip's own allocator, since SetMuscleClip
    // hands them to the clip.
    kinara::memory::Allocator& allocator = clip.GetMuscleClipAllocator();
    kinara::ClipMuscleConstant* muscle = kinara::memory::Construct<kinara::ClipMuscleConstant>(allocator);
    kinara::Clip* data = kinara::memory::Construct<kinara::Clip>(allocator);
    // Only the number of curves is set; no samples are needed, as these tests look at bindings and
    // pointers and never play the clip.
    data->m_StreamedClip.curveCount = curves;
    muscle->m_Clip.Set(data);
    AnimationClipBindingConstant constant;
    for (const auto& [path, attribute] : bindings)
    {
        GenericBinding binding;
        binding.path = kinara::NameHash(path);
        binding.attribute = attribute;
        binding.classID = kTransformBindingClassID;
        constant.genericBindings.push_back(binding);
    }
    clip.SetMuscleClip(muscle, 256, constant);
}
} // namespace

TEST(AnimatorController, RoundTripsByteIdentically)
{
    // The clips are declared before the controller so that they are destroyed after it; the
    // controller refers to them by PPtr and does not own them.
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk");
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    const std::vector<uint8_t> bytes = Write(*controller);
    LogCapture log;
    Owned<AnimatorController> read = Read<AnimatorController>(bytes);
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    EXPECT_EQ(read->GetControllerConstant()->m_LayerCount, 2u);
    EXPECT_EQ(read->StringFromID(kinara::NameHash("Walk")), "Walk");
    // An ID missing from the table gives an empty string, not an error.
    EXPECT_EQ(read->StringFromID(12345), "");
    ASSERT_EQ(read->GetAnimationClips().size(), 2u);
    EXPECT_EQ(read->GetAnimationClips()[1].GetInstanceID(), walk->GetInstanceID());
    EXPECT_EQ(read->GetName(), std::string("Locomotion"));
    // Writing the copy again compares the whole asset at once, so a field that is lost or changed
    // on reading shows up even if no line above checks it.
    EXPECT_EQ(Write(*read), bytes);
}

TEST(AnimatorController, UnusableAssetsAreRefused)
{
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk");
    struct Case
    {
        const char* name;
        std::function<void(kinara::ControllerConstant&, kinara::memory::Allocator&)> damage;
        const char* reason;
    };
    // Each entry leaves the data well formed and spoils a single index, so reading the fields
    // succeeds and only a check of their values can refuse it. The reason is a part of the
    // expected log message.
    const Case cases[] = {
        {"default state",
         [](kinara::ControllerConstant& c, kinara::memory::Allocator&)
         { c.m_StateMachineArray[0]->m_DefaultState = 5; },
         "starts in state 5 of 2"},
        {"destination",
         [](kinara::ControllerConstant& c, kinara::memory::Allocator&) {
             // The state machine has two states, so valid destinations are 0 and 1, and 2 is the
             // first value out of range.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[1]
                 ->m_TransitionConstantArray[0]
                 ->m_DestinationState = 2;
         },
         "leads to state 2"},
        {"child index",
         [](kinara::ControllerConstant& c, kinara::memory::Allocator&)
         {
             // Children are indices into the same tree's node array, so an index of 40 would read
             // far outside it.
             c.m_StateMachineArray[0]
                 ->m_StateConstantArray[1]
                 ->m_BlendTreeConstantArray[0]
                 ->m_NodeArray[0]
                 ->m_ChildIndices[0] = 40;
         },
         "names child 40"},
        {"clip slots",
         [](kinara::ControllerConstant& c, kinara::memory::Allocator&)
         { c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_LeafInfoArray[1].m_IndexOffset = 1000; },
         "past the controller's"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Owned<AnimatorController> damaged = MakeController(*idle, *walk, test.damage);
        const std::vector<uint8_t> bytes = Write(*damaged);
        LogCapture log;
        Owned<AnimatorController> read = Read<AnimatorController>(bytes);
        // A refused asset ends up empty as a whole: the clip list, though undamaged in the bytes,
        // is dropped along with the constant.
        EXPECT_EQ(read->GetControllerConstant(), nullptr);
        EXPECT_TRUE(read->GetAnimationClips().empty());
        ASSERT_EQ(log.Entries().size(), 1u);
        // The reader was created without a name, so the name in this message must have been read
        // from the bytes before the refusal.
        EXPECT_NE(log.Entries()[0].message.find("The AnimatorController 'Locomotion' could not be read: "),
                  std::string::npos);
        EXPECT_NE(log.Entries()[0].message.find(test.reason), std::string::npos) << log.Entries()[0].message;
    }

    // Cut short anywhere, or with a count no stream could hold: refused, never a crash.
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    const std::vector<uint8_t> bytes = Write(*controller);
    // A stride of 7 is no multiple of 4, so the cuts fall inside fields as well as between them.
    // The full length is left out, as that one would read correctly.
    for (size_t length = 0; length < bytes.size(); length += 7)
    {
        LogCapture log;
        Owned<AnimatorController> read =
            Read<AnimatorController>(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(length)));
        EXPECT_EQ(read->GetControllerConstant(), nullptr) << length;
        EXPECT_FALSE(log.Entries().empty()) << length;
    }
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4)
    {
        std::vector<uint8_t> damaged = bytes;
        // The four bytes FF FF FF 7F make 2147483647 in little-endian order, the largest signed
        // 32-bit value, and are put over each aligned word in turn. Nothing is asserted about the
        // outcome, because in some places, such as inside a name or a float, the value may be
        // acceptable; the read just has to return.
        damaged[at] = 0xFF;
        damaged[at + 1] = 0xFF;
        damaged[at + 2] = 0xFF;
        damaged[at + 3] = 0x7F;
        LogCapture log;
        Read<AnimatorController>(damaged);
    }
}

TEST(AnimatorController, UsersHearOfChangesAndDestruction)
{
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk");
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    // Finishing the load links the controller to its two clips. Without those links a change to
    // the walk would not reach it, nor the probe behind it.
    controller->FinishLoading(0);
    EXPECT_EQ(controller->GetDependencyList().GetCount(), 2u);
    Owned<AnimatorUserProbe> probe = Make<AnimatorUserProbe>("Animator");
    controller->AddObjectUser(probe->users);

    // A changed clip reaches the controller's users.
    walk->NotifyClipChanged(false);
    EXPECT_EQ(probe->modified, 1);

    // Destroyed: the users hear while the constant is still there, once.
    AnimatorController* raw = controller.get();
    bool constantPresent = false;
    probe->onModified = [&] { constantPresent = raw->GetControllerConstant() != nullptr; };
    controller.reset();
    EXPECT_TRUE(constantPresent);
    EXPECT_EQ(probe->modified, 2);
    // Destruction also removes the link from the probe's side, so the probe keeps no reference to
    // a controller that is gone.
    EXPECT_EQ(probe->users.GetCount(), 0u);
}

TEST(AnimatorController, BuildsItsAnimationSetAndRebuildsItWhenAClipChanges)
{
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk");
    // A position takes 3 curves and a rotation 4, so the walk's two bindings need 7. Both clips
    // bind Hips and the walk adds Hips/Spine, which makes two distinct transforms in the set, not
    // three.
    GiveMuscleClip(*idle, {{"Hips", kBindTransformPosition}}, 3);
    GiveMuscleClip(*walk, {{"Hips", kBindTransformPosition}, {"Hips/Spine", kBindTransformRotation}}, 7);
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    EXPECT_EQ(controller->GetAnimationSet(), nullptr); // built when loaded, not on request
    controller->FinishLoading(0);
    const kinara::AnimationSet* set = controller->GetAnimationSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_TransformCount, 2u);
    ASSERT_EQ(set->m_ClipSet->m_ClipCount, 2u);
    // The slot points at the clip's own muscle data and holds no copy, so the set has to be
    // rebuilt before a clip's data goes away.
    EXPECT_EQ(set->m_ClipSet->m_Slots[1].m_Clip, walk->GetMuscleClip());

    // The walk drops its muscle clip: the users hear once the set no longer points into it.
    Owned<AnimatorUserProbe> probe = Make<AnimatorUserProbe>("Animator");
    controller->AddObjectUser(probe->users);
    const kinara::AnimationSet* heard = nullptr;
    // The set is fetched inside the callback to fix the order of events: a user that asks during
    // the notice must get the rebuilt set, not null or the old one.
    probe->onModified = [&] { heard = controller->GetAnimationSet(); };
    walk->NotifyClipChanged(true);
    ASSERT_NE(heard, nullptr);
    // The slot stays so that clip indices keep their meaning, but it is empty now. With the walk's
    // bindings gone, Hips is the only transform left.
    EXPECT_EQ(heard->m_ClipSet->m_Slots[1].m_Clip, nullptr);
    EXPECT_EQ(heard->m_TransformCount, 1u);

    // Older files' names of the constant's fields are known to the serializers.
    EXPECT_EQ(GetRenamedFieldOldNames("ControllerConstant", "m_LayerArray").count("m_HumanLayerArray"), 1u);
    EXPECT_EQ(GetRenamedFieldOldNames("ControllerConstant", "m_LayerCount").count("m_HumanLayerCount"), 1u);
    EXPECT_EQ(GetRenamedFieldOldNames("StateConstant", "m_PathID").count("m_ID"), 1u);
}

TEST(AnimatorOverrideController, ClipListsAndDependencies)
{
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk"), run = MakeTestClip("Run"),
             sneak = MakeTestClip("Sneak");
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    // The controller's list is now idle, walk, walk, so the override has to be applied at each
    // place the clip appears.
    controller->GetClipList().push_back(PPtr<AnimationClip>(walk.get())); // the walk twice
    Owned<AnimatorOverrideController> over = Make<AnimatorOverrideController>("Override");
    // Two entries for the walk: the first counts; an entry whose override is missing keeps the
    // controller's clip but still names its override as a dependency.
    over->GetClips() = {{PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(run.get())},
                        {PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(sneak.get())},
                        {PPtr<AnimationClip>(idle.get()), PPtr<AnimationClip>(987654)}};
    over->SetController(controller.get());
    const RuntimeAnimatorController::ClipList clips = over->GetAnimationClips();
    // The result keeps the length and order of the controller's list: idle, run, run. The sneak
    // never shows up, since the first entry for the walk wins.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].GetInstanceID(), idle->GetInstanceID());
    EXPECT_EQ(clips[1].GetInstanceID(), run->GetInstanceID());
    EXPECT_EQ(clips[2].GetInstanceID(), run->GetInstanceID());
    const RuntimeAnimatorController::ClipList dependencies = over->GetDependencyClips();
    // Slot 0 names the missing override here, while GetAnimationClips above fell back to the idle.
    EXPECT_EQ(dependencies[0].GetInstanceID(), 987654);
    EXPECT_EQ(over->GetDependencyList().GetCount(), 2u); // run twice; the missing one links nothing
    // The same pointer is expected, so the override controller passes on its controller's constant
    // and makes no copy.
    EXPECT_EQ(over->GetControllerConstant(), controller->GetControllerConstant());
    EXPECT_EQ(over->StringFromID(kinara::NameHash("Idle")), "Idle");

    // Round trip.
    const std::vector<uint8_t> bytes = Write(*over);
    Owned<AnimatorOverrideController> read = Read<AnimatorOverrideController>(bytes);
    EXPECT_EQ(read->GetController().GetInstanceID(), controller->GetInstanceID());
    ASSERT_EQ(read->GetClips().size(), 3u);
    // The second entry for the walk has no effect on playback, but it is part of the asset and
    // must survive saving.
    EXPECT_EQ(read->GetClips()[1].m_OverrideClip.GetInstanceID(), sneak->GetInstanceID());
    EXPECT_EQ(Write(*read), bytes);
}

TEST(AnimatorOverrideController, ChangesReachItsUsers)
{
    TestClip idle = MakeTestClip("Idle"), walk = MakeTestClip("Walk"), run = MakeTestClip("Run");
    Owned<AnimatorController> controller = MakeController(*idle, *walk);
    controller->FinishLoading(0);
    Owned<AnimatorOverrideController> over = Make<AnimatorOverrideController>("Override");
    over->GetClips() = {{PPtr<AnimationClip>(walk.get()), PPtr<AnimationClip>(run.get())}};
    over->SetController(controller.get());
    Owned<AnimatorUserProbe> probe = Make<AnimatorUserProbe>("Animator");
    over->AddObjectUser(probe->users);

    // The controller changes (a clip of it changed): the override controller's users hear too.
    walk->NotifyClipChanged(false);
    EXPECT_EQ(probe->modified, 1);
    // A clip only the override plays changes.
    run->NotifyClipChanged(false);
    EXPECT_EQ(probe->modified, 2);

    // Its set is built on request from the overridden list, and dropped when a clip changes
    // (the users told): the next request builds it again.
    GiveMuscleClip(*run, {{"Prop", kBindTransformScale}}, 3);
    // The set is requested only after the run has its muscle clip, so slot 1, the walk's place,
    // points at the run's data.
    const kinara::AnimationSet* set = over->GetAnimationSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_ClipSet->m_Slots[1].m_Clip, run->GetMuscleClip());
    run->NotifyClipChanged(true);
    EXPECT_EQ(probe->modified, 3);
    EXPECT_EQ(over->GetAnimationSet()->m_ClipSet->m_Slots[1].m_Clip, nullptr);
    // The count is put back so that the next notice brings it to 3 again, which shows that
    // destroying the controller sends exactly one.
    probe->modified = 2;

    // The controller goes: nothing to play, the override list stays.
    controller.reset();
    EXPECT_EQ(probe->modified, 3);
    // Everything that came from the controller falls back to null or empty instead of keeping
    // pointers into the destroyed object.
    EXPECT_EQ(over->GetControllerConstant(), nullptr);
    EXPECT_EQ(over->GetAnimationSet(), nullptr);
    EXPECT_TRUE(over->GetAnimationClips().empty());
    EXPECT_EQ(over->StringFromID(kinara::NameHash("Idle")), "");
    EXPECT_EQ(over->GetClips().size(), 1u);

    // Two override controllers naming each other play nothing and do not recurse.
    Owned<AnimatorOverrideController> other = Make<AnimatorOverrideController>("Other");
    // The two calls close a loop in which each passes its questions on to the other. Without a
    // guard, asking either for its constant would recurse until the stack ran out.
    other->SetController(over.get());
    over->SetController(other.get());
    EXPECT_EQ(over->GetControllerConstant(), nullptr);
    EXPECT_EQ(other->GetControllerConstant(), nullptr);
    EXPECT_TRUE(other->GetAnimationClips().empty());
}

// vorna-animtool: the animator's evaluation on assets of a built serialized file.
//
//   vorna-animtool eval --file <assets> --controller <name> [--avatar <name>] [--frames 60]
//                       [--dt 0.0333] [--param <name>=<value>]... [--at <frame>:<name>=<value>]...
//       per frame: the state (or "A->B id N blend F" in a transition), the normalized times, the
//       leaf weights of layer 0 (current | next), the first two animated floats and the root
//       delta; "reset <trigger>" when a transition's completion cleared a trigger.
//   vorna-animtool human pose --file <assets> --avatar <name> [--muscle <name>=<value>]...
//       every posed bone (global position and rotation) and the centre of mass.
//   vorna-animtool human ik --file <assets> --avatar <name> --goal <LeftFoot|RightFoot|LeftHand|
//                           RightHand>=x,y,z [--wt 1]
//       the goal lies at the end bone's rest position moved by (x, y, z); prints the end bone's
//       distance to it after the IK pass, and whether the pass cleared the requests.
//   vorna-animtool animators --file <assets> --count N --workers W --frames F [--figure Figure]
//                            [--controller Locomotion] [--avatar FigureAvatar]
//       N copies of the figure, each with an Animator, run by the animator manager on W
//       workers: one checksum of every written transform and animated float, and the
//       milliseconds per frame.
//
// Exit status 1 with a message for a bad argument or a missing asset.

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Tools/AnimTool/AnimatorRecordSet.h"
#include "Tools/AnimTool/AnimatorsCommand.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace kinara;

namespace
{
// Returns the exit status, so a command can leave with "return Fail(...)". Messages go to stderr
// and keep stdout for the results.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "vorna-animtool: %s\n", message.c_str());
    return 1;
}

// Returns 1 like Fail, for command lines that lack a required word or option.
int Usage()
{
    std::fprintf(stderr,
                 "usage: vorna-animtool eval --file <assets> --controller <name> [--avatar <name>] "
                 "[--frames N] [--dt S] [--param P=V]... [--at F:P=V]...\n"
                 "       vorna-animtool human pose --file <assets> --avatar <name> [--muscle M=V]...\n"
                 "       vorna-animtool human ik --file <assets> --avatar <name> --goal G=x,y,z [--wt W]\n"
                 "       vorna-animtool animators --file <assets> --count N --workers W --frames F\n");
    return 1;
}

// Takes the text only when strtof consumes all of it and the result is finite: "1.5" passes,
// "1.5x", "nan" and "1e99" (infinite as a float) do not. value is written even on failure, so
// callers must not use it then.
bool ParseFloat(const std::string& text, float& value)
{
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

// "name=value" into its two parts.
bool SplitAssignment(const std::string& text, std::string& name, std::string& value)
{
    // The first equals sign splits, so "a=b=c" gives "a" and "b=c". An empty name fails here; an
    // empty value passes and is left to the caller's number parsing to reject.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

// The named object of the class in the file, loaded, or null.
Object* FindObject(PersistentManager& manager, const std::string& file, int classID, const std::string& name)
{
    const int index = manager.InsertPathName(file, true);
    SerializedFile* serialized = manager.GetSerializedFile(index);
    if (serialized == nullptr)
        return nullptr;
    std::vector<int32_t> candidates;
    // The class has to match exactly; an entry of a derived class is not a candidate. Filtering by
    // the entry's class ID first means that only objects of the wanted class are loaded to read
    // their names.
    for (const SerializedObjectEntry& entry : serialized->GetObjects())
        if (entry.classID == classID)
            candidates.push_back(manager.PathAndLocalIDToInstanceID(file, entry.pathID));
    // Loads one candidate at a time and stops at the first match, so of two objects with the same
    // name the earlier entry in the file wins.
    for (int32_t id : candidates)
        if (Object* object = manager.LoadObjectFromFile(id); object != nullptr && name == object->GetName())
            return object;
    return nullptr;
}

// Option names without their dashes, each with its values in command line order. Names are not
// checked here, so an option that no command asks for goes unnoticed.
struct Arguments
{
    std::map<std::string, std::vector<std::string>> options;

    // The last value wins: "--frames 10 --frames 20" gives 20. Null when the option was not given.
    const std::string* One(const char* key) const
    {
        const auto found = options.find(key);
        return found == options.end() || found->second.empty() ? nullptr : &found->second.back();
    }
    const std::vector<std::string>& All(const char* key) const
    {
        // Static, so the returned reference stays valid when the option is absent and callers can
        // loop over the result without a test.
        static const std::vector<std::string> none;
        const auto found = options.find(key);
        return found == options.end() ? none : found->second;
    }
};

bool ParseOptions(const std::vector<std::string>& args, size_t first, Arguments& out, std::string& error)
{
    // Options come strictly in pairs, hence the step of 2. The value is taken as it stands, even
    // when it starts with a dash, which lets "--param Speed=-1" and "--wt -1" through to the
    // checks of the command. A last option without a value ends in the error.
    for (size_t i = first; i < args.size(); i += 2)
    {
        if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size())
        {
            error = "expected an option with a value at '" + args[i] + "'";
            return false;
        }
        out.options[args[i].substr(2)].push_back(args[i + 1]);
    }
    return true;
}

// Sets a parameter of the controller memory by name; false when there is none or the value
// does not parse.
bool SetParameter(const ControllerConstant& controller, ControllerMemory& memory,
                  const std::string& assignment, std::string& error)
{
    std::string name, text;
    float value = 0.0f;
    if (!SplitAssignment(assignment, name, text) || !ParseFloat(text, value))
    {
        error = "a parameter is set as <name>=<number>, not '" + assignment + "'";
        return false;
    }
    // Parameters are found by the hash of their name. The index found is the place in the list of
    // all parameters; entry.m_Index below is the slot in the array of that parameter's type, so
    // the two must not be mixed up.
    const int32_t index = FindValueIndex(controller.m_Values.Get(), NameHash(name.c_str()));
    if (index < 0)
    {
        error = "the controller has no parameter '" + name + "'";
        return false;
    }
    const ValueConstant& entry = controller.m_Values->m_ValueArray[index];
    ValueArray& values = *memory.m_Values;
    switch (entry.m_Type)
    {
    case kFloatType:
        values.m_FloatValues[entry.m_Index] = value;
        return true;
    case kIntType:
        // The fraction is cut off towards zero: 2.9 sets 2, -2.9 sets -2.
        values.m_IntValues[entry.m_Index] = int32_t(value);
        return true;
    // Triggers are kept among the bools, so setting one is writing true. Any number but 0 sets the
    // flag, and 0 clears it.
    case kBoolType:
    case kTriggerType:
        values.m_BoolValues[entry.m_Index] = value != 0.0f;
        return true;
    default:
        error = "the parameter '" + name + "' is not a number or a flag";
        return false;
    }
}

std::string Leaves(const StateSlotOutput& slot, uint32_t motionSet)
{
    std::string text;
    if (slot.m_ClipLists == nullptr)
        return text;
    const MotionSetClipList& list = slot.m_ClipLists[motionSet];
    for (uint32_t i = 0; i < list.m_Count; ++i)
    {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.2f", i == 0 ? "" : " ", list.m_Weights[i]);
        text += number;
    }
    return text.empty() ? "-" : text;
}

// Loads the controller and the optional avatar, applies the --param values once, then for each
// frame applies that frame's --at changes, evaluates and prints one line. The first bad argument
// ends the run with a message.
int Evaluate(PersistentManager& manager, const std::string& file, const Arguments& args)
{
    const std::string* controllerName = args.One("controller");
    if (controllerName == nullptr)
        return Usage();
    auto* controller = dynamic_cast<AnimatorController*>(
        FindObject(manager, file, AnimatorController::kClassID, *controllerName));
    if (controller == nullptr || controller->GetControllerConstant() == nullptr ||
        controller->GetAnimationSet() == nullptr)
        return Fail("no usable animator controller '" + *controllerName + "' in " + file);
    // Stays null without --avatar; the record set then makes an empty avatar of its own.
    const AvatarConstant* avatarConstant = nullptr;
    if (const std::string* avatarName = args.One("avatar"))
    {
        auto* avatar = dynamic_cast<Avatar*>(FindObject(manager, file, Avatar::kClassID, *avatarName));
        if (avatar == nullptr || avatar->GetAsset() == nullptr)
            return Fail("no usable avatar '" + *avatarName + "' in " + file);
        avatarConstant = avatar->GetAsset();
    }
    float frames = 60.0f, dt = 1.0f / 30.0f;
    // An absent option keeps its default. A dt of 0 is accepted and evaluates without advancing
    // time; 0 frames prints nothing.
    if ((args.One("frames") != nullptr && !ParseFloat(*args.One("frames"), frames)) || frames < 0.0f ||
        (args.One("dt") != nullptr && !ParseFloat(*args.One("dt"), dt)) || dt < 0.0f)
        return Fail("--frames and --dt take numbers of 0 or more");

    const ControllerConstant& constant = *controller->GetControllerConstant();
    // Everything printed about states comes from layer 0, so a controller whose first layer has no
    // state machine is turned away before any record is made.
    if (constant.m_LayerCount == 0 || !constant.Layer(0).HasStateMachine())
        return Fail("the controller's first layer plays no state machine");
    AnimatorRecordSet records(constant, *controller->GetAnimationSet(), avatarConstant);
    std::string error;
    for (const std::string& assignment : args.All("param"))
        if (!SetParameter(constant, records.Memory(), assignment, error))
            return Fail(error);
    // A multimap keeps entries with the same key in the order they were added, so several changes
    // for one frame are applied in command line order and the last one for a parameter holds.
    std::multimap<int, std::string> changes;
    for (const std::string& change : args.All("at"))
    {
        const size_t colon = change.find(':');
        float frame = 0.0f;
        // The part before the colon is the frame, the rest an assignment like that of --param:
        // "10:Jump=1" sets Jump to 1 before frame 10 is evaluated. The assignment itself is not
        // parsed until its frame comes up.
        if (colon == std::string::npos || !ParseFloat(change.substr(0, colon), frame))
            return Fail("--at takes <frame>:<name>=<value>, not '" + change + "'");
        // A fractional frame is cut off, so 2.5 counts as frame 2. A change for a frame outside
        // the run is never applied.
        changes.emplace(int(frame), change.substr(colon + 1));
    }

    const LayerConstant& layer = constant.Layer(0);
    const StateMachineConstant& machine = constant.StateMachine(layer.m_StateMachineIndex);
    // Picks which clip list of a state slot belongs to this layer; Leaves uses it as an index.
    const uint32_t set = layer.m_StateMachineMotionSetIndex;
    // A reference to the live parameters, not a copy: read before Frame it shows what goes in,
    // read after it what the evaluation left.
    const ValueArray& parameters = *records.Memory().m_Values;
    // A state without a name string is shown by its index, such as "#3".
    auto stateName = [&](uint32_t index)
    {
        const std::string& name = controller->StringFromID(machine.State(index).m_NameID);
        return name.empty() ? "#" + std::to_string(index) : name;
    };
    for (int frame = 0; frame < int(frames); ++frame)
    {
        for (auto [at, end] = changes.equal_range(frame); at != end; ++at)
            if (!SetParameter(constant, records.Memory(), at->second, error))
                return Fail(error);
        // Copied after this frame's changes and before the evaluation, so a trigger that is set
        // and used up within the same frame is still reported as reset.
        std::vector<bool> before(parameters.m_BoolValues.Get(),
                                 parameters.m_BoolValues.Get() + parameters.m_BoolCount);
        records.Frame(dt);
        // Memory and output are both looked up by state machine index, which need not equal the
        // layer index.
        const StateMachineMemory& memory = records.Memory().StateMachine(layer.m_StateMachineIndex);
        const StateMachineOutput& output =
            *records.Workspace().m_ControllerWorkspace->m_StateMachineOutputs[layer.m_StateMachineIndex];
        std::string line = "frame " + std::to_string(frame) + " ";
        char text[160];
        if (memory.m_InTransition)
        {
            // The text is cut at the buffer size, so very long state names lose the end of this
            // part but never write past it.
            std::snprintf(text, sizeof text, "%s->%s id %u blend %.2f time %.3f %.3f leaves %s | %s",
                          stateName(memory.m_CurrentStateIndex).c_str(),
                          stateName(memory.m_NextStateIndex).c_str(), memory.m_TransitionId,
                          output.m_BlendFactor, output.m_Current.m_Time, output.m_Next.m_Time,
                          Leaves(output.m_Current, set).c_str(), Leaves(output.m_Next, set).c_str());
        }
        else
        {
            // In a completing frame the new state is shown from the next slot.
            const bool completed = output.m_BlendFactor == 1.0f;
            const StateSlotOutput& slot = completed ? output.m_Next : output.m_Current;
            std::snprintf(text, sizeof text, "%s time %.3f leaves %s",
                          stateName(memory.m_CurrentStateIndex).c_str(), slot.m_Time,
                          Leaves(slot, set).c_str());
        }
        line += text;
        const ValueArray& values = *records.Output().m_Values;
        // Two columns are printed whatever the controller animates. With a single float the line
        // reads like " values 0.5000 -", which keeps the columns after it in place.
        for (uint32_t v = 0; v < 2; ++v)
        {
            if (v < values.m_FloatCount)
                std::snprintf(text, sizeof text, " %.4f", values.m_FloatValues[v]);
            else
                std::snprintf(text, sizeof text, " -");
            line += v == 0 ? " values" : "";
            line += text;
        }
        // Without motion output the line simply has no root delta.
        if (const MotionOutput* motion = records.Output().m_MotionOutput)
        {
            std::snprintf(text, sizeof text, " dx %.4f %.4f %.4f", motion->m_DX.t.x, motion->m_DX.t.y,
                          motion->m_DX.t.z);
            line += text;
        }
        // A trigger that was true going into the frame and is false now was cleared by the
        // evaluation. Plain bools are passed over, since only triggers are reported.
        for (uint32_t p = 0; p < constant.m_Values->m_Count; ++p)
        {
            const ValueConstant& entry = constant.m_Values->m_ValueArray[p];
            if (entry.m_Type == kTriggerType && before[entry.m_Index] &&
                !parameters.m_BoolValues[entry.m_Index])
                line += " reset " + controller->StringFromID(entry.m_ID);
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// The human of the avatar, retargeted from a pose of the given muscles with the body root one
// human scale above the origin (the centre of mass lands there); the records stay for the IK
// pass.
struct HumanRig
{
    memory::ChainedAllocator allocator{1 << 16};
    const AvatarConstant* avatar = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;

    // The workspace and the output may come without human poses, so HumanCommand tests both
    // pointers before it calls Global or Retarget.
    explicit HumanRig(const AvatarConstant& constant) : avatar(&constant)
    {
        input = CreateAvatarInput(allocator);
        memory = CreateAvatarMemory(allocator);
        workspace = CreateAvatarWorkspace(constant, allocator);
        output = CreateAvatarOutput(constant, true, allocator);
    }
    // Needs an avatar with a human; HumanCommand checks IsHuman before it makes the rig.
    const Human& GetHuman() const { return *avatar->m_Human; }
    SkeletonPose& Global() const { return *workspace->m_HumanGlobalPose; }
    // Turns the muscles and root in the output's human pose into a local skeleton pose, then into
    // the global one. The pose has to be filled in before the call, and Global() is out of date
    // until it has run.
    void Retarget()
    {
        EvaluateHumanPose(*avatar, *input, *output, *memory, *workspace, 1);
        PoseToGlobal(*GetHuman().m_Skeleton, *workspace->m_HumanLocalPose, Global());
    }
};

void PrintBones(const HumanRig& rig)
{
    const Human& human = rig.GetHuman();
    const SkeletonPose& global = rig.Global();
    for (int b = 0; b < human::kBoneCount; ++b)
    {
        // Maps the human bone to its node in the skeleton. A negative node means that the avatar
        // lacks this bone, and the bone gets no line.
        const int32_t node = human.m_HumanBoneIndex[b];
        if (node < 0)
            continue;
        const xform& x = global.m_X[uint32_t(node)];
        std::printf("%-14s t %8.4f %8.4f %8.4f  q %7.4f %7.4f %7.4f %7.4f\n", human::BoneName(b), x.t.x,
                    x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w);
    }
    const float4 centre = CentreOfMass(human, global);
    std::printf("centre of mass %.4f %.4f %.4f\n", centre.x, centre.y, centre.z);
}

// Both subcommands share the first half: find the avatar, set the muscles, retarget. "pose" prints
// the result and stops there; "ik" goes on to place one goal relative to that pose and measures
// how near the end bone comes.
int HumanCommand(PersistentManager& manager, const std::string& file, const std::string& command,
                 const Arguments& args)
{
    const std::string* avatarName = args.One("avatar");
    if (avatarName == nullptr)
        return Usage();
    auto* avatar = dynamic_cast<Avatar*>(FindObject(manager, file, Avatar::kClassID, *avatarName));
    if (avatar == nullptr || !avatar->IsHuman())
        return Fail("no humanoid avatar '" + *avatarName + "' in " + file);
    HumanRig rig(*avatar->GetAsset());
    if (rig.workspace->m_HumanGlobalPose == nullptr || rig.output->m_HumanPose == nullptr)
        return Fail("the avatar '" + *avatarName + "' has no human skeleton to pose");
    HumanPose& pose = *rig.output->m_HumanPose;
    // Set before Retarget, which reads the root together with the muscles.
    pose.m_RootX.t = float4(0.0f, 1.0f, 0.0f, 0.0f);
    for (const std::string& assignment : args.All("muscle"))
    {
        std::string name, text;
        float value = 0.0f;
        int muscle = 0;
        if (!SplitAssignment(assignment, name, text) || !ParseFloat(text, value))
            return Fail("a muscle is set as <name>=<number>, not '" + assignment + "'");
        // A name that matches nothing leaves muscle at kMuscleCount. The test below has to come
        // before the array write, as that index lies past the last muscle.
        while (muscle < human::kMuscleCount && name != human::MuscleName(muscle))
            ++muscle;
        if (muscle == human::kMuscleCount)
            return Fail("no muscle '" + name + "'");
        pose.m_DoFArray[muscle] = value;
    }
    rig.Retarget();
    if (command == "pose")
    {
        PrintBones(rig);
        return 0;
    }
    // Any word other than "pose" and "ik" ends here, after the muscles have been checked.
    if (command != "ik")
        return Usage();

    const std::string* goalText = args.One("goal");
    std::string goalName, offsetText;
    if (goalText == nullptr || !SplitAssignment(*goalText, goalName, offsetText))
        return Fail("--goal takes <LeftFoot|RightFoot|LeftHand|RightHand>=x,y,z");
    // The names, the end bones and m_GoalArray are all indexed by goal, so an entry added or moved
    // in one list has to be matched in the others.
    const char* goals[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    const int ends[] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand, human::kRightHand};
    int goal = 0;
    // 4 means no such goal. The loop over the offset sets the same value for a malformed number,
    // so one test after it covers both.
    while (goal < 4 && goalName != goals[goal])
        ++goal;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    size_t start = 0;
    for (int k = 0; k < 3 && goal < 4; ++k)
    {
        // For "0,0.1,0" the commas lie at 1 and 5: the parts are "0", "0.1" and "0", and start
        // moves from 0 to 2, to 6 and to 7, the length of the text. The first two numbers must be
        // followed by a comma.
        const size_t comma = offsetText.find(',', start);
        const std::string part =
            offsetText.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!ParseFloat(part, offset[k]) || (k < 2 && comma == std::string::npos))
            goal = 4;
        start = comma == std::string::npos ? offsetText.size() : comma + 1;
    }
    // Text left over after the third number is refused: with "0,0,0,5" start stops at 6 while the
    // length is 7.
    if (goal == 4 || start != offsetText.size())
        return Fail("--goal takes <LeftFoot|RightFoot|LeftHand|RightHand>=x,y,z, not '" + *goalText + "'");
    float weight = 1.0f;
    if (args.One("wt") != nullptr && (!ParseFloat(*args.One("wt"), weight) || weight < 0.0f || weight > 1.0f))
        return Fail("--wt takes a weight from 0 to 1");

    const Human& human = rig.GetHuman();
    // An avatar need not have every bone, and a negative node would be a bad index into the pose
    // below.
    const int32_t end = human.m_HumanBoneIndex[ends[goal]];
    if (end < 0)
        return Fail("the avatar has no " + std::string(goals[goal]) + " bone");
    // Copied now, since the global pose is built anew after the IK pass and would no longer give
    // the starting position.
    const float4 rest = rig.Global().m_X[uint32_t(end)].t;
    // The goal goes into the second human pose, not the one that took the muscles. Only the
    // position weight is set here; the goal's rotation is left as it is.
    HumanPose& blended = *rig.output->m_SecondHumanPose;
    blended.m_GoalArray[goal].m_X.t = math::Add(rest, float4(offset[0], offset[1], offset[2], 0.0f));
    blended.m_GoalArray[goal].m_WeightT = weight;
    // A copy of the wanted point, so the distance is measured against it whatever the pass does to
    // the goal array.
    const float4 target = blended.m_GoalArray[goal].m_X.t;
    const int present = 1;
    HumanIKPass(*rig.avatar, *rig.input, *rig.output, *rig.memory, *rig.workspace, &present);
    // The global pose is built again from the local one, as in Retarget, so that the distance is
    // taken from the pose after the pass.
    PoseToGlobal(*human.m_Skeleton, *rig.workspace->m_HumanLocalPose, rig.Global());
    const float4 miss = math::Sub(rig.Global().m_X[uint32_t(end)].t, target);
    std::printf("goal %s at %.4f %.4f %.4f weight %.2f: end bone distance %.6f\n", goals[goal], target.x,
                target.y, target.z, weight, std::sqrt(Dot3(miss, miss)));
    // Cleared means that the position and rotation weights of every goal are exactly 0, not just
    // those of the goal set above. With --wt 0 this goal's position weight was 0 to begin with.
    bool cleared = true;
    for (const HumanGoal& g : blended.m_GoalArray)
        cleared = cleared && g.m_WeightT == 0.0f && g.m_WeightR == 0.0f;
    std::printf(cleared ? "weights cleared\n" : "weights kept\n");
    return 0;
}
} // namespace

// Unlike ParseFloat this also fails when the option is missing, which makes count, workers and
// frames required. value is written only on success.
bool ParseCount(const Arguments& args, const char* key, int minimum, int maximum, int& value,
                std::string& error)
{
    const std::string* text = args.One(key);
    char* end = nullptr;
    const long parsed = text != nullptr ? std::strtol(text->c_str(), &end, 10) : 0;
    // The null and empty tests come first because end is null when there is no text. "12x" stops
    // at the x and is refused; a number too large for a long is clamped by strtol and then fails
    // the range test.
    if (text == nullptr || text->empty() || *end != '\0' || parsed < minimum || parsed > maximum)
    {
        error = std::string("--") + key + " takes a whole number from " + std::to_string(minimum) + " to " +
                std::to_string(maximum);
        return false;
    }
    value = int(parsed);
    return true;
}

// Reads the three counts, finds the assets by their given or default names and hands them to
// RunAnimators, whose result becomes the exit status.
int AnimatorsCommand(PersistentManager& manager, const std::string& file, const Arguments& args)
{
    int count = 0, workers = 0, frames = 0;
    std::string error;
    if (!ParseCount(args, "count", 1, 100000, count, error) ||
        !ParseCount(args, "workers", 0, 128, workers, error) ||
        !ParseCount(args, "frames", 0, 100000, frames, error))
        return Fail(error);
    const std::string* figureName = args.One("figure");
    const std::string* controllerName = args.One("controller");
    const std::string* avatarName = args.One("avatar");
    // The static casts rest on FindObject returning only objects whose entry has exactly the class
    // asked for.
    GameObject* figure = static_cast<GameObject*>(
        FindObject(manager, file, GameObject::kClassID, figureName != nullptr ? *figureName : "Figure"));
    RuntimeAnimatorController* controller = static_cast<RuntimeAnimatorController*>(
        FindObject(manager, file, AnimatorController::kClassID,
                   controllerName != nullptr ? *controllerName : "Locomotion"));
    Avatar* avatar = static_cast<Avatar*>(
        FindObject(manager, file, Avatar::kClassID, avatarName != nullptr ? *avatarName : "FigureAvatar"));
    // The avatar is not tested: RunAnimators takes a null one and passes it on to the animators.
    if (figure == nullptr || controller == nullptr)
        return Fail("the file has no such figure or controller");
    // The table has to be in place before RunAnimators clones objects and adds components. It is
    // built only if that has not happened yet.
    CreateMessageDispatchTable();
    if (!GetMessageDispatchTable()->IsBuilt())
        BuildMessageDispatchTable();
    return RunAnimators(*figure, *controller, avatar, count, workers, frames);
}

// Checks the command word and parses the options before the engine starts, so a bad command line
// costs no start-up. The engine then stays alive until the end of main, which keeps the manager
// valid for the whole command.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    const bool human = args[0] == "human";
    const bool animators = args[0] == "animators";
    if (human && args.size() < 2)
        return Usage();
    if (!human && !animators && args[0] != "eval")
        return Usage();
    Arguments options;
    std::string error;
    // "human" is followed by a subcommand, so its options start one word later than those of the
    // other commands.
    if (!ParseOptions(args, human ? 2 : 1, options, error))
        return Fail(error);
    const std::string* path = options.One("file");
    if (path == nullptr)
        return Usage();
    ToolEngine engine;
    PersistentManager& manager = engine.GetPersistentManager();
    // The file's folder becomes the data folder and the commands get only the last path component.
    // For "build/game.assets" that is "build" and "game.assets"; a bare file name uses the current
    // folder, ".".
    const std::string folder = GetParentPath(*path);
    SetDataFolderPath(folder.empty() ? "." : folder);
    const std::string file = GetPathLastComponent(*path);
    // The result is kept so that the data folder path is cleared whether the command worked or
    // not, and while the engine still exists.
    const int result = human       ? HumanCommand(manager, file, args[1], options)
                       : animators ? AnimatorsCommand(manager, file, options)
                                   : Evaluate(manager, file, options);
    ClearDataFolderPath();
    return result;
}

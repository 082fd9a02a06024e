/*
 * Turns a JSON description into an animator controller's constant data, and turns that data back
 * into short text lines for viewing. ApplyControllerText checks the clip references first, then
 * has a Builder fill the controller's own allocator and name table with parameters, layers and
 * state machines, and installs the result only once the whole has passed a consistency check.
 * Order matters: the layers settle how many motion sets each machine has before its states are
 * built, and state names are indexed before transitions look them up. Reading stops at the first
 * error, whose message says where in the text it lies. DescribeControllerAsText walks the finished
 * constant, and its strings are a summary, not input that ApplyControllerText accepts.
 */
#include "Tools/BundleBuilder/Builder/TextController.h"

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animator/Kinara/BlendTreeClips.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/TextReference.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using nlohmann::ordered_json;

namespace controllertext
{
using namespace kinara;

// The result is always false, so a caller can store the reason and leave in one return statement.
bool Fail(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

// Refuses a misspelt key instead of letting it pass as an absent one, which would silently keep
// the default. It does not ask for any key to be present; that is left to the readers below. It
// also rejects a value that is not an object, so callers run it before they index into the value.
bool KnownKeys(const ordered_json& object, std::initializer_list<const char*> allowed,
               const std::string& where, std::string& error)
{
    if (!object.is_object())
        return Fail(error, where + ": must be an object");
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == key;
        if (!known)
            return Fail(error, where + ": unknown key '" + it.key() + "'");
    }
    return true;
}

// An absent optional key leaves out as the caller set it, so defaults are given by initialising
// the variable before the call. The same holds for Number, Flag and Index below. A required key
// must be present, but an empty string still satisfies it.
bool Text(const ordered_json& object, const char* key, std::string& out, const std::string& where,
          std::string& error, bool required = false)
{
    const auto found = object.find(key);
    if (found == object.end())
        return required ? Fail(error, where + ": needs '" + key + "'") : true;
    if (!found->is_string())
        return Fail(error, where + ": '" + key + "' must be a string");
    out = found->get<std::string>();
    return true;
}

bool Number(const ordered_json& object, const char* key, float& out, const std::string& where,
            std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    // The value is tested after conversion to float, because that is the form stored: 1e300 is
    // finite as a double but not as a float, and is refused here.
    if (!found->is_number() || !std::isfinite(found->get<float>()))
        return Fail(error, where + ": '" + key + "' must be a finite number");
    out = found->get<float>();
    return true;
}

bool Flag(const ordered_json& object, const char* key, bool& out, const std::string& where,
          std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    // Only JSON booleans count; 0 and 1 are refused.
    if (!found->is_boolean())
        return Fail(error, where + ": '" + key + "' must be true or false");
    out = found->get<bool>();
    return true;
}

bool Index(const ordered_json& object, const char* key, uint32_t& out, const std::string& where,
           std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    // Parsed JSON holds -1 as signed and 1.0 as floating point, so both fail the first test. The
    // upper limit leaves out 0xFFFFFFFF, which also lets a caller add 1 to the result without
    // wrapping to zero.
    if (!found->is_number_unsigned() || found->get<uint64_t>() > 0xFFFFFFFEu)
        return Fail(error, where + ": '" + key + "' must be an index");
    out = found->get<uint32_t>();
    return true;
}

// A null result means an error has been reported; an absent key gives an empty array instead, so
// callers can loop without a special case. The pointer refers into the given object, which must
// outlive its use.
const ordered_json* Array(const ordered_json& object, const char* key, const std::string& where,
                          std::string& error)
{
    // Static because its address is returned and has to stay valid after the call.
    static const ordered_json s_Empty = ordered_json::array();
    const auto found = object.find(key);
    if (found == object.end())
        return &s_Empty;
    if (!found->is_array())
    {
        Fail(error, where + ": '" + key + "' must be an array");
        return nullptr;
    }
    return &*found;
}

struct Parameter
{
    std::string name;
    uint32_t type;
};

const char* const kTypeNames[] = {"float", "int", "bool", "trigger"};
// Runs parallel to kTypeNames: the code at a position belongs to the name at the same position.
// Parameters uses 0 to mean that no name matched, so a code of 0 could not be told from an unknown
// type.
const uint32_t kTypeCodes[] = {kFloatType, kIntType, kBoolType, kTriggerType};
// The order must follow the blend type constants from kBlendSimpleDirectional2d upwards, since
// Motion adds a name's position to that constant and NodeText subtracts it again to find the name.
const char* const kBlend2dNames[] = {"simpleDirectional", "freeformDirectional", "freeformCartesian"};
// The position plus one is the condition mode stored in the data, so "less" at position 3 becomes
// 4. Reordering or inserting a name changes the meaning of the conditions that are built.
const char* const kModeNames[] = {"if", "ifNot", "greater", "less", "exitTime", "equals", "notEqual"};

// Makes the nested records of one controller, with the allocator, the name table and the clip
// count shared between calls. Motion and Transition report failure by returning false and do not
// free what they had allocated by then.
class Builder
{
  public:
    Builder(memory::Allocator& allocator, TOSMap& names, uint32_t clipCount)
        : m_Allocator(allocator), m_Names(names), m_ClipCount(clipCount)
    {
    }

    // Registers the string in the name table as well as hashing it, so that the describing side
    // can get the text back from the ID. An empty name gives 0 and adds no entry.
    uint32_t Name(const std::string& name)
    {
        if (name.empty())
            return 0;
        const uint32_t id = NameHash(name);
        m_Names.emplace(id, name);
        return id;
    }

    // Appends the motion and everything below it to nodes in depth-first order, parent first, so
    // the root of a tree is at index 0. For a blend of clip A and a blend B of two clips, the
    // order is root 0, A 1, B 2 and B's clips 3 and 4; the root's child indices are {1, 2} and B's
    // are {3, 4}.
    bool Motion(const ordered_json& motion, std::vector<BlendTreeNodeConstant*>& nodes,
                const std::string& where, std::string& error)
    {
        BlendTreeNodeConstant* node = memory::Construct<BlendTreeNodeConstant>(m_Allocator);
        // Added before any child is read, so that the node takes its index ahead of them. The
        // vector holds pointers, so node stays usable when the recursion makes the vector grow.
        nodes.push_back(node);
        // The presence of "clip" decides between leaf and blend, and then "blend2d" between the
        // two kinds of blend. A motion that is not an object has neither key and is turned away by
        // the KnownKeys call for 1D blends.
        if (motion.contains("clip"))
        {
            if (!KnownKeys(motion, {"clip", "duration", "cycleOffset", "mirror"}, where, error))
                return false;
            uint32_t clip = 0;
            // Set before reading, so a leaf without "duration" gets 1; NodeText leaves a duration
            // of 1 out of its text.
            node->m_Duration = 1.0f;
            if (!Index(motion, "clip", clip, where, error) ||
                !Number(motion, "duration", node->m_Duration, where, error) ||
                !Number(motion, "cycleOffset", node->m_CycleOffset, where, error) ||
                !Flag(motion, "mirror", node->m_Mirror, where, error))
                return false;
            // The index counts from 0 into the controller's "clips" list: with three clips, 2 is
            // the last one accepted.
            if (clip >= m_ClipCount)
                return Fail(error,
                            where + ": clip " + std::to_string(clip) + " of " + std::to_string(m_ClipCount));
            node->m_ClipID = clip;
            node->m_ClipIndex = clip;
            return true;
        }
        const bool twoD = motion.contains("blend2d");
        if (!KnownKeys(motion,
                       twoD ? std::initializer_list<const char*>{"blend2d", "x", "y", "children"}
                            : std::initializer_list<const char*>{"blend1d", "children"},
                       where, error))
            return false;
        std::string parameter, parameterY;
        if (twoD)
        {
            std::string type;
            if (!Text(motion, "blend2d", type, where, error, true) ||
                !Text(motion, "x", parameter, where, error, true) ||
                !Text(motion, "y", parameterY, where, error, true))
                return false;
            const auto found = std::find(std::begin(kBlend2dNames), std::end(kBlend2dNames), type);
            if (found == std::end(kBlend2dNames))
                return Fail(error, where + ": 'blend2d' is simpleDirectional, freeformDirectional or "
                                           "freeformCartesian");
            // "freeformCartesian" is at position 2, giving kBlendSimpleDirectional2d + 2. A 1D
            // blend does not pass here and keeps the blend type it was constructed with.
            node->m_BlendType = uint32_t(kBlendSimpleDirectional2d + (found - std::begin(kBlend2dNames)));
            node->m_BlendEventYID = Name(parameterY);
        }
        else if (!Text(motion, "blend1d", parameter, where, error, true))
            return false;
        const ordered_json* children = Array(motion, "children", where, error);
        if (children == nullptr)
            return false;
        if (children->empty())
            return Fail(error, where + ": a blend needs children");
        // The blend is tied to its parameter only by the hash of the name, so the spelling must
        // match the one under "parameters" exactly.
        node->m_BlendEventID = Name(parameter);
        const uint32_t n = uint32_t(children->size());
        uint32_t* indices = memory::ConstructArray<uint32_t>(m_Allocator, n);
        // Starts at zero because a child may leave out "threshold", which then counts as 0 in the
        // order check as well.
        std::vector<float> thresholds(n, 0.0f);
        std::vector<float2> positions(n);
        for (uint32_t c = 0; c < n; ++c)
        {
            const ordered_json& child = (*children)[c];
            const std::string at = where + ", child " + std::to_string(c);
            if (twoD)
            {
                if (!KnownKeys(child, {"position", "motion"}, at, error))
                    return false;
                const auto position = child.find("position");
                // The size is checked before the elements are read, and each element must be a
                // number before it is converted. Unlike a threshold, a position has no default.
                if (position == child.end() || !position->is_array() || position->size() != 2 ||
                    !(*position)[0].is_number() || !(*position)[1].is_number() ||
                    !std::isfinite((*position)[0].get<float>()) ||
                    !std::isfinite((*position)[1].get<float>()))
                    return Fail(error, at + ": needs a 'position' of two finite numbers");
                positions[c] = {(*position)[0].get<float>(), (*position)[1].get<float>()};
            }
            else
            {
                if (!KnownKeys(child, {"threshold", "motion"}, at, error) ||
                    !Number(child, "threshold", thresholds[c], at, error))
                    return false;
                // Equal neighbours are accepted, only a drop is refused. Thresholds 0, 0.5, 0.5
                // pass; a first child at 1 followed by one without a threshold fails, since the
                // second counts as 0.
                if (c > 0 && thresholds[c] < thresholds[c - 1])
                    return Fail(error, at + ": thresholds must not decrease");
            }
            const auto sub = child.find("motion");
            if (sub == child.end() || !sub->is_object())
                return Fail(error, at + ": needs a 'motion'");
            // Taken before the recursive call, because the child will be put at the current end of
            // the list. Afterwards the size would also include the child and all its descendants.
            indices[c] = uint32_t(nodes.size());
            if (!Motion(*sub, nodes, at, error))
                return false;
        }
        node->m_ChildCount = n;
        node->m_ChildIndices.Set(indices);
        if (twoD)
        {
            node->m_Blend2dData.Set(
                CreateBlend2dDataConstant(node->m_BlendType, positions.data(), n, m_Allocator));
            return true;
        }
        Blend1dDataConstant* data = memory::Construct<Blend1dDataConstant>(m_Allocator);
        // The thresholds are copied into the controller's allocator because the node keeps a
        // pointer to them, while the local vector is gone when this call returns.
        float* stored = memory::ConstructArray<float>(m_Allocator, n);
        std::copy(thresholds.begin(), thresholds.end(), stored);
        data->m_ChildThresholdCount = n;
        data->m_ChildThresholdArray.Set(stored);
        node->m_Blend1dData.Set(data);
        return true;
    }

    // The states map must already hold all states of the machine, so a transition can lead to one
    // that comes later in the text. from is used only for the name of the transition, which is how
    // any-state transitions can pass a label that is not a state.
    bool Transition(const ordered_json& text, const std::map<std::string, uint32_t>& states,
                    const std::string& from, const std::string& where, std::string& error,
                    TransitionConstant*& result)
    {
        if (!KnownKeys(text, {"to", "duration", "offset", "atomic", "canTransitionToSelf", "conditions"},
                       where, error))
            return false;
        std::string to;
        float duration = 0.0f, offset = 0.0f;
        // These are the values for absent keys: a transition is atomic unless the text says
        // otherwise, and may not lead to its own state unless the text allows it.
        bool atomic = true, toSelf = false;
        if (!Text(text, "to", to, where, error, true) || !Number(text, "duration", duration, where, error) ||
            !Number(text, "offset", offset, where, error) || !Flag(text, "atomic", atomic, where, error) ||
            !Flag(text, "canTransitionToSelf", toSelf, where, error))
            return false;
        const auto destination = states.find(to);
        if (destination == states.end())
            return Fail(error, where + ": no state '" + to + "'");
        const ordered_json* conditionTexts = Array(text, "conditions", where, error);
        if (conditionTexts == nullptr)
            return false;
        std::vector<ConditionConstant*> conditions;
        for (size_t c = 0; c < conditionTexts->size(); ++c)
        {
            const ordered_json& condition = (*conditionTexts)[c];
            const std::string at = where + ", condition " + std::to_string(c);
            std::string mode, parameter;
            // Numbers are read straight into the record, so an absent "threshold" or "exitTime"
            // keeps the value the record was constructed with.
            ConditionConstant* record = memory::Construct<ConditionConstant>(m_Allocator);
            if (!KnownKeys(condition, {"parameter", "mode", "threshold", "exitTime"}, at, error) ||
                !Text(condition, "mode", mode, at, error, true) ||
                !Text(condition, "parameter", parameter, at, error) ||
                !Number(condition, "threshold", record->m_EventThreshold, at, error) ||
                !Number(condition, "exitTime", record->m_ExitTime, at, error))
                return false;
            // No mode has the code 0, so 0 still standing after the loop means the name was not
            // found.
            uint32_t code = 0;
            for (uint32_t m = 0; m < 7; ++m)
                if (mode == kModeNames[m])
                    code = m + 1;
            if (code == 0)
                return Fail(error, at + ": unknown mode '" + mode + "'");
            // An exit time condition depends on the clip's progress and not on a parameter, so it
            // alone may go without one; its event ID is then 0.
            if (code != kConditionExitTime && parameter.empty())
                return Fail(error, at + ": needs a 'parameter'");
            record->m_ConditionMode = code;
            record->m_EventID = Name(parameter);
            conditions.push_back(record);
        }
        result = CreateTransitionConstant(conditions.data(), uint32_t(conditions.size()), destination->second,
                                          duration, offset, atomic, m_Allocator);
        result->m_CanTransitionToSelf = toSelf;
        // The ID comes from a name such as "Idle -> Run", so two transitions between the same pair
        // of states get the same ID.
        result->m_ID = Name(from + " -> " + to);
        return true;
    }

    // This and the name table are references to the controller's own objects when called from
    // ApplyControllerText, so a Builder must not outlive the controller.
    memory::Allocator& m_Allocator;
    TOSMap& m_Names;
    // Exclusive upper bound for the "clip" index of a motion.
    uint32_t m_ClipCount;
};

// Goes over the list in passes, since the value array is created from the complete list of types
// and the defaults are created from that value array. The later passes rely on entry p of the
// array belonging to parameter p of the text.
bool Parameters(const ordered_json& text, Builder& builder, ValueArrayConstant*& values,
                ValueArray*& defaults, std::string& error)
{
    const ordered_json* list = Array(text, "parameters", "controller", error);
    if (list == nullptr)
        return false;
    std::vector<uint32_t> types;
    for (size_t p = 0; p < list->size(); ++p)
    {
        const std::string where = "parameter " + std::to_string(p);
        std::string name, type = "float";
        if (!KnownKeys((*list)[p], {"name", "type", "default"}, where, error) ||
            !Text((*list)[p], "name", name, where, error, true) ||
            !Text((*list)[p], "type", type, where, error))
            return false;
        uint32_t code = 0;
        for (int t = 0; t < 4; ++t)
            if (type == kTypeNames[t])
                code = kTypeCodes[t];
        if (code == 0)
            return Fail(error, where + ": unknown type '" + type + "'");
        types.push_back(code);
    }
    values = CreateValueArrayConstant(types.data(), uint32_t(types.size()), builder.m_Allocator);
    // The first pass has checked that each entry is an object with a string "name", so it can be
    // read here without another test.
    for (size_t p = 0; p < list->size(); ++p)
        values->m_ValueArray[p].m_ID = builder.Name((*list)[p]["name"].get<std::string>());
    defaults = CreateValueArray(*values, builder.m_Allocator);
    for (size_t p = 0; p < list->size(); ++p)
    {
        const ValueConstant& value = values->m_ValueArray[p];
        const std::string where = "parameter " + std::to_string(p);
        float number = 0.0f;
        bool flag = false;
        // Triggers share the bool storage with bool parameters. m_Index is the place within the
        // array for the value's own type, not the position in the parameter list.
        if (value.m_Type == kBoolType || value.m_Type == kTriggerType)
        {
            if (!Flag((*list)[p], "default", flag, where, error))
                return false;
            defaults->m_BoolValues[value.m_Index] = flag;
        }
        else
        {
            if (!Number((*list)[p], "default", number, where, error))
                return false;
            if (value.m_Type == kFloatType)
                defaults->m_FloatValues[value.m_Index] = number;
            else
                defaults->m_IntValues[value.m_Index] = int32_t(number);
        }
    }
    return true;
}

// Overload for output, unrelated to the reader of the same name above. The %g format keeps six
// significant digits and drops trailing zeros, so 0.25f gives "0.25" and 1.0f gives "1"; the text
// need not give back the exact float.
std::string Number(float value)
{
    return FormatString("%g", value);
}

std::string ConditionText(const ConditionConstant& condition, AnimatorController& controller)
{
    const std::string parameter = controller.StringFromID(condition.m_EventID);
    // An ID without a known name is shown as eight hex digits, so that the condition can still be
    // told from others.
    const std::string name = parameter.empty() ? FormatString("%08x", condition.m_EventID) : parameter;
    switch (condition.m_ConditionMode)
    {
    case kConditionIf:
        return name;
    case kConditionIfNot:
        return "!" + name;
    case kConditionGreater:
        return name + " > " + Number(condition.m_EventThreshold);
    case kConditionLess:
        return name + " < " + Number(condition.m_EventThreshold);
    case kConditionExitTime:
        return "exit " + Number(condition.m_ExitTime);
    case kConditionEquals:
        return name + " == " + Number(condition.m_EventThreshold);
    case kConditionNotEqual:
        return name + " != " + Number(condition.m_EventThreshold);
    // An unknown mode is printed by number, so data that was not built from text can still be
    // shown.
    default:
        return FormatString("mode %u", condition.m_ConditionMode);
    }
}

// Produces, for example, "Idle -> Run if Speed > 0.5 and Grounded dur 0.25 atomic". The conditions
// are joined by "and"; offset, atomic and self are printed only when they are set. The machine is
// needed because the destination is stored as an index into its states.
std::string TransitionText(const std::string& from, const TransitionConstant& transition,
                           const StateMachineConstant& machine, AnimatorController& controller)
{
    std::string text =
        from + " -> " + controller.StringFromID(machine.State(transition.m_DestinationState).m_NameID);
    for (uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
        text +=
            (c == 0 ? " if " : " and ") + ConditionText(*transition.m_ConditionConstantArray[c], controller);
    text += " dur " + Number(transition.m_TransitionDuration);
    if (transition.m_TransitionOffset != 0.0f)
        text += " offset " + Number(transition.m_TransitionOffset);
    if (transition.m_Atomic)
        text += " atomic";
    if (transition.m_CanTransitionToSelf)
        text += " self";
    return text;
}

// Prints a node and its subtree, such as "1d Speed [0 clip 0, 1 clip 1]" or "2d freeformCartesian
// X Y [(0, 1) clip 0]". A leaf with a duration other than 1 gets it as a suffix, as in "clip 3
// x0.5".
std::string NodeText(const BlendTreeConstant& tree, uint32_t index, AnimatorController& controller, int depth)
{
    const BlendTreeNodeConstant& node = tree.Node(index);
    if (node.HasClip())
        return FormatString("clip %u", node.m_ClipIndex) +
               (node.m_Duration != 1.0f ? " x" + Number(node.m_Duration) : std::string());
    // Children are indices into the tree's node list, so damaged data could point back to a
    // parent; the limit ends such a loop. Leaves return before this test and are printed at any
    // depth.
    if (depth > 64)
        return "...";
    std::string text = "1d " + controller.StringFromID(node.m_BlendEventID) + " [";
    // The range test comes before kBlend2dNames is indexed, which keeps the subtraction below
    // within its three names.
    const bool twoD =
        node.m_BlendType >= kBlendSimpleDirectional2d && node.m_BlendType <= kBlendFreeformCartesian2d;
    if (twoD)
        text = std::string("2d ") + kBlend2dNames[node.m_BlendType - kBlendSimpleDirectional2d] + " " +
               controller.StringFromID(node.m_BlendEventID) + " " +
               controller.StringFromID(node.m_BlendEventYID) + " [";
    else if (node.m_BlendType != kBlend1d)
        text = FormatString("type %u [", node.m_BlendType);
    for (uint32_t c = 0; c < node.m_ChildCount; ++c)
    {
        if (c > 0)
            text += ", ";
        // The threshold and position counts are stored apart from the child count, so each is
        // checked before its array is read; a child beyond them is printed without a prefix.
        if (node.m_BlendType == kBlend1d && !node.m_Blend1dData.IsNull() &&
            c < node.m_Blend1dData->m_ChildThresholdCount)
            text += Number(node.m_Blend1dData->m_ChildThresholdArray[c]) + " ";
        if (twoD && !node.m_Blend2dData.IsNull() && c < node.m_Blend2dData->m_ChildCount)
        {
            const float2 p = node.m_Blend2dData->m_ChildPositionArray[c];
            text += "(" + Number(p.x) + ", " + Number(p.y) + ") ";
        }
        text += NodeText(tree, node.m_ChildIndices[c], controller, depth + 1);
    }
    return text + "]";
}
} // namespace controllertext

// Replaces the controller's content by the description. An error in the top-level keys or in the
// clip list leaves the controller as it was; after that the old constant is dropped, and a later
// error leaves the controller without one.
bool ApplyControllerText(const ordered_json& text, AnimatorController& controller, PersistentManager& manager,
                         std::string& error)
{
    using namespace controllertext;
    if (!KnownKeys(text, {"parameters", "clips", "layers", "stateMachines"}, "controller", error))
        return false;
    const ordered_json* clipTexts = Array(text, "clips", "controller", error);
    // Each array is read only if the one before it was good, so one null test at the end covers
    // all three and the first error message is not overwritten.
    const ordered_json* layerTexts =
        clipTexts != nullptr ? Array(text, "layers", "controller", error) : nullptr;
    const ordered_json* machineTexts =
        layerTexts != nullptr ? Array(text, "stateMachines", "controller", error) : nullptr;
    if (machineTexts == nullptr)
        return false;

    // Collected locally and handed to the controller only at the very end, so a failure on the way
    // does not touch its clip list.
    RuntimeAnimatorController::ClipList clips;
    for (size_t c = 0; c < clipTexts->size(); ++c)
    {
        const ordered_json& reference = (*clipTexts)[c];
        const std::string where = "clip " + std::to_string(c);
        // A clip slot must name its path ID, even for the null reference.
        if (!reference.is_object() || !reference.contains("m_PathID"))
            return Fail(error, where + ": a reference is {\"m_FileID\", \"m_PathID\"}");
        int32_t instanceID = 0;
        if (!ReadTextReference(reference, manager, instanceID, where, error))
            return false;
        clips.push_back(PPtr<AnimationClip>(instanceID));
    }

    // The constants built here live in the controller's allocator, so the controller must let go
    // of the old one before that memory is reset. The name table is emptied too, and the Builder
    // fills it again as names are used.
    controller.SetController(nullptr);
    controller.GetAllocator().Reset();
    controller.GetTOS().clear();
    Builder builder(controller.GetAllocator(), controller.GetTOS(), uint32_t(clips.size()));
    ValueArrayConstant* values = nullptr;
    ValueArray* defaults = nullptr;
    if (!Parameters(text, builder, values, defaults, error))
        return false;

    // Motion sets: one per layer that plays a machine, in layer order.
    std::vector<uint32_t> motionSets(machineTexts->size(), 0);
    std::vector<LayerConstant*> layers;
    for (size_t l = 0; l < layerTexts->size(); ++l)
    {
        const ordered_json& layerText = (*layerTexts)[l];
        const std::string where = "layer " + std::to_string(l);
        if (!KnownKeys(layerText,
                       {"name", "stateMachine", "motionSet", "weight", "blending", "ikPass",
                        "syncedAffectsTiming", "bodyMask"},
                       where, error))
            return false;
        std::string name, blending = "override";
        uint32_t machine = kNoIndex, set = 0;
        LayerConstant* layer = CreateDefaultLayerConstant(builder.m_Allocator);
        // Set before "weight" is read, so without that key the first layer has full weight and the
        // others have none.
        layer->m_DefaultWeight = l == 0 ? 1.0f : 0.0f;
        layer->m_BodyMask = {0xFFFFFFFFu, 0x07FFFFFFu};
        if (!Text(layerText, "name", name, where, error) ||
            !Index(layerText, "stateMachine", machine, where, error) ||
            !Index(layerText, "motionSet", set, where, error) ||
            !Number(layerText, "weight", layer->m_DefaultWeight, where, error) ||
            !Text(layerText, "blending", blending, where, error) ||
            !Flag(layerText, "ikPass", layer->m_IKPass, where, error) ||
            !Flag(layerText, "syncedAffectsTiming", layer->m_SyncedLayerAffectsTiming, where, error))
            return false;
        if (blending != "override" && blending != "additive")
            return Fail(error, where + ": 'blending' is override or additive");
        if (layerText.contains("bodyMask"))
        {
            const ordered_json& mask = layerText["bodyMask"];
            if (!mask.is_array() || mask.size() != 2 || !mask[0].is_number_unsigned() ||
                !mask[1].is_number_unsigned())
                return Fail(error, where + ": 'bodyMask' is two 32-bit words");
            layer->m_BodyMask = {mask[0].get<uint32_t>(), mask[1].get<uint32_t>()};
        }
        if (machine != kNoIndex)
        {
            if (machine >= machineTexts->size())
                return Fail(error, where + ": no state machine " + std::to_string(machine));
            // A machine needs as many motion sets as the highest set index used with it, plus one.
            // If layer 0 plays machine 0 with set 0 and layer 1 plays the same machine with set 1,
            // motionSets[0] becomes 1 and then 2. A machine that no layer plays stays at 0.
            motionSets[machine] = std::max(motionSets[machine], set + 1);
        }
        layer->m_StateMachineIndex = machine;
        layer->m_StateMachineMotionSetIndex = set;
        layer->m_LayerBlendingMode = blending == "additive" ? kLayerAdditive : kLayerOverride;
        // Called to put the name into the name table; the ID it returns is not needed here.
        builder.Name(name);
        layers.push_back(layer);
    }

    std::vector<StateMachineConstant*> machines;
    for (size_t m = 0; m < machineTexts->size(); ++m)
    {
        const ordered_json& machineText = (*machineTexts)[m];
        const std::string where = "state machine " + std::to_string(m);
        std::string machineName, defaultName;
        if (!KnownKeys(machineText, {"name", "default", "states", "anyState"}, where, error) ||
            !Text(machineText, "name", machineName, where, error) ||
            !Text(machineText, "default", defaultName, where, error))
            return false;
        const ordered_json* stateTexts = Array(machineText, "states", where, error);
        const ordered_json* anyTexts =
            stateTexts != nullptr ? Array(machineText, "anyState", where, error) : nullptr;
        if (anyTexts == nullptr)
            return false;
        builder.Name(machineName);
        // Filled in a pass of its own, before any state is built, so that transitions and
        // "default" can name states in any order. The value is the state's position in the text,
        // and states are pushed in that same order below.
        std::map<std::string, uint32_t> stateIndex;
        for (size_t s = 0; s < stateTexts->size(); ++s)
        {
            std::string name;
            if (!Text((*stateTexts)[s], "name", name, where + ", state " + std::to_string(s), error, true))
                return false;
            // Names are the only way to refer to a state in the text, so two equal ones within a
            // machine would make a transition ambiguous. Different machines may use the same name.
            if (!stateIndex.emplace(name, uint32_t(s)).second)
                return Fail(error, where + ": two states named '" + name + "'");
        }
        // Without a "default" the machine starts in its first state.
        uint32_t defaultState = 0;
        if (!defaultName.empty())
        {
            const auto found = stateIndex.find(defaultName);
            if (found == stateIndex.end())
                return Fail(error, where + ": no state '" + defaultName + "' to start in");
            defaultState = found->second;
        }
        const uint32_t sets = motionSets[m];
        std::vector<StateConstant*> states;
        for (size_t s = 0; s < stateTexts->size(); ++s)
        {
            const ordered_json& stateText = (*stateTexts)[s];
            const std::string at = where + ", state " + std::to_string(s);
            if (!KnownKeys(stateText,
                           {"name", "speed", "cycleOffset", "loop", "mirror", "ikOnFeet", "tag", "motions",
                            "transitions"},
                           at, error))
                return false;
            // Read without a check because the naming pass above has already required a string
            // "name" in each state.
            const std::string name = stateText["name"].get<std::string>();
            float speed = 1.0f, cycleOffset = 0.0f;
            bool loop = false, mirror = false, ikOnFeet = true;
            std::string tag;
            if (!Number(stateText, "speed", speed, at, error) ||
                !Number(stateText, "cycleOffset", cycleOffset, at, error) ||
                !Flag(stateText, "loop", loop, at, error) || !Flag(stateText, "mirror", mirror, at, error) ||
                !Flag(stateText, "ikOnFeet", ikOnFeet, at, error) || !Text(stateText, "tag", tag, at, error))
                return false;
            const ordered_json* motionTexts = Array(stateText, "motions", at, error);
            const ordered_json* transitionTexts =
                motionTexts != nullptr ? Array(stateText, "transitions", at, error) : nullptr;
            if (transitionTexts == nullptr)
                return false;
            // Fewer motions than sets are fine, as the remaining sets have no tree. In a machine
            // without motion sets, a state with even one entry under "motions" is refused, be it
            // null.
            if (motionTexts->size() > sets)
                return Fail(error, at + ": " + std::to_string(motionTexts->size()) + " motions for " +
                                       std::to_string(sets) + " motion sets");
            // One slot per motion set, null where there is no motion. A null in the text skips its
            // slot without moving the others: with two sets, [null, {"clip": 0}] leaves slot 0
            // empty and puts the tree in slot 1.
            std::vector<BlendTreeConstant*> trees(sets, nullptr);
            for (size_t t = 0; t < motionTexts->size(); ++t)
            {
                const ordered_json& motion = (*motionTexts)[t];
                if (motion.is_null())
                    continue;
                std::vector<BlendTreeNodeConstant*> nodes;
                if (!builder.Motion(motion, nodes, at + ", motion " + std::to_string(t), error))
                    return false;
                trees[t] = CreateBlendTreeConstant(nodes.data(), uint32_t(nodes.size()), builder.m_Allocator);
            }
            std::vector<TransitionConstant*> transitions;
            for (size_t t = 0; t < transitionTexts->size(); ++t)
            {
                TransitionConstant* transition = nullptr;
                if (!builder.Transition((*transitionTexts)[t], stateIndex, name,
                                        at + ", transition " + std::to_string(t), error, transition))
                    return false;
                transitions.push_back(transition);
            }
            // Three names are registered per state: its own, the path with the machine name in
            // front, such as "Base.Idle", and the tag, which gives ID 0 when empty.
            states.push_back(CreateStateConstant(transitions.data(), uint32_t(transitions.size()), speed,
                                                 ikOnFeet, mirror, cycleOffset, trees.data(), sets,
                                                 builder.Name(name), builder.Name(machineName + "." + name),
                                                 builder.Name(tag), loop, builder.m_Allocator));
        }
        std::vector<TransitionConstant*> any;
        for (size_t t = 0; t < anyTexts->size(); ++t)
        {
            TransitionConstant* transition = nullptr;
            // "Any State" only labels the transition for its ID; the destination is still looked
            // up among this machine's states.
            if (!builder.Transition((*anyTexts)[t], stateIndex, "Any State",
                                    where + ", any-state transition " + std::to_string(t), error, transition))
                return false;
            any.push_back(transition);
        }
        machines.push_back(CreateStateMachineConstant(states.data(), uint32_t(states.size()), defaultState,
                                                      any.data(), uint32_t(any.size()), sets,
                                                      builder.m_Allocator));
    }

    ControllerConstant* constant =
        CreateControllerConstant(uint32_t(layers.size()), layers.data(), uint32_t(machines.size()),
                                 machines.data(), values, defaults, builder.m_Allocator);
    std::string reason;
    // The readers above check each part by itself; this looks at the assembled controller before
    // it is installed, so one that fails is not set on the controller.
    if (!CheckControllerConstant(*constant, reason))
        return Fail(error, "the controller does not hold together: " + reason);
    controller.SetController(constant);
    controller.GetClipList() = std::move(clips);
    return true;
}

// Gives an empty object when there is no constant, for instance after a failed
// ApplyControllerText. Otherwise the states, transitions and trees of all machines go into common
// lists, in machine order.
ordered_json DescribeControllerAsText(AnimatorController& controller)
{
    using namespace controllertext;
    ordered_json view = ordered_json::object();
    const ControllerConstant* constant = controller.GetControllerConstant();
    if (constant == nullptr)
        return view;
    ordered_json parameters = ordered_json::array();
    if (const ValueArrayConstant* values = constant->m_Values.Get())
        for (uint32_t p = 0; p < values->m_Count; ++p)
        {
            const ValueConstant& value = values->m_ValueArray[p];
            // Dereferenced inside the loop, so the default values have to exist only when there is
            // at least one parameter.
            const ValueArray& defaults = *constant->m_DefaultValues;
            std::string text = controller.StringFromID(value.m_ID);
            switch (value.m_Type)
            {
            case kFloatType:
                text += " float " + Number(defaults.m_FloatValues[value.m_Index]);
                break;
            case kIntType:
                text += FormatString(" int %d", defaults.m_IntValues[value.m_Index]);
                break;
            case kBoolType:
            case kTriggerType:
                text += std::string(value.m_Type == kBoolType ? " bool " : " trigger ") +
                        (defaults.m_BoolValues[value.m_Index] ? "true" : "false");
                break;
            default:
                text += FormatString(" type %u", value.m_Type);
            }
            parameters.push_back(text);
        }
    ordered_json layers = ordered_json::array();
    for (uint32_t l = 0; l < constant->m_LayerCount; ++l)
    {
        const LayerConstant& layer = constant->Layer(l);
        const std::string machine =
            layer.HasStateMachine() ? std::to_string(layer.m_StateMachineIndex) : "none";
        // Gives a line such as "layer 1 sm 0 set 1 w 0.5 ik 0 mask ffffffff/07ffffff additive".
        // The string from Number is a temporary, but it lives until the whole call has finished,
        // so passing its c_str() is valid.
        layers.push_back(FormatString("layer %u sm %s set %u w %s ik %d mask %08x/%08x%s", l, machine.c_str(),
                                      layer.m_StateMachineMotionSetIndex,
                                      Number(layer.m_DefaultWeight).c_str(), layer.m_IKPass ? 1 : 0,
                                      layer.m_BodyMask.word0, layer.m_BodyMask.word1,
                                      layer.m_LayerBlendingMode == kLayerAdditive ? " additive" : ""));
    }
    ordered_json states = ordered_json::array();
    ordered_json transitions = ordered_json::array();
    ordered_json trees = ordered_json::array();
    for (uint32_t m = 0; m < constant->m_StateMachineCount; ++m)
    {
        const StateMachineConstant& machine = constant->StateMachine(m);
        for (uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
        {
            const StateConstant& state = machine.State(s);
            const std::string name = controller.StringFromID(state.m_NameID);
            // States are listed by path, which tells apart equal names in differently named
            // machines, for example "Base.Idle speed 1 slots 0 default". One slot number follows
            // for each motion set.
            std::string text =
                controller.StringFromID(state.m_PathID) + " speed " + Number(state.m_Speed) + " slots";
            for (uint32_t set = 0; set < state.m_MotionSetCount; ++set)
                text += FormatString(" %u", state.m_LeafInfoArray[set].m_IndexOffset);
            if (s == machine.m_DefaultState)
                text += " default";
            states.push_back(text);
            for (uint32_t t = 0; t < state.m_TransitionConstantCount; ++t)
                transitions.push_back(
                    TransitionText(name, *state.m_TransitionConstantArray[t], machine, controller));
            for (uint32_t set = 0; set < state.m_MotionSetCount; ++set)
                if (const BlendTreeConstant* tree = state.BlendTree(set))
                    trees.push_back(
                        FormatString("%s set %u: ", name.c_str(), set) +
                        (tree->m_NodeCount != 0 ? NodeText(*tree, 0, controller, 0) : std::string("empty")));
        }
        for (uint32_t t = 0; t < machine.m_AnyStateTransitionConstantCount; ++t)
            transitions.push_back(TransitionText("Any State", *machine.m_AnyStateTransitionConstantArray[t],
                                                 machine, controller));
    }
    // ordered_json keeps keys in the order they are added, so this order is the one shown.
    view["parameters"] = std::move(parameters);
    view["layers"] = std::move(layers);
    view["states"] = std::move(states);
    view["transitions"] = std::move(transitions);
    view["blendTrees"] = std::move(trees);
    view["clips"] = controller.GetAnimationClips().size();
    return view;
}

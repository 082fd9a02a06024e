/*
 * Translates animation clips between JSON text and the clip's curves and events, leaving the
 * muscle clip to its own pair of functions. Reading collects records into local lists, checking
 * each one's keys, binding and values on the way, and moves the lists into the clip when all have
 * passed, so a bad curve or event leaves the clip unchanged. The small readers share a convention:
 * false comes with a reason, and a missing optional key counts as success and leaves the caller's
 * default in place. Writing produces the same record shapes from the clip.
 */
#include "Tools/BundleBuilder/Builder/TextClip.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Curves/AnimationCurveEditing.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/TextMuscleClip.h"
#include "Tools/BundleBuilder/Builder/TextReference.h"

#include <cmath>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// The message for an unknown key in ApplyClipText spells out the same names, so a new key has to
// be added in both places.
const char* const kClipTextKeys[] = {"rotation",  "position", "scale",   "float",
                                     "reference", "events",   "animator"};

// Without this check a misspelled optional key would go unnoticed and its default be used. Callers
// test for an object first, because the iterator's key() throws on array elements.
bool CheckKeys(const ordered_json& object, std::initializer_list<const char*> allowed,
               const std::string& where, std::string& error)
{
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        bool known = false;
        for (const char* key : allowed)
            known = known || it.key() == key;
        if (!known)
        {
            error = where + ": unknown key '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

bool ReadString(const ordered_json& object, const char* key, std::string& out, const std::string& where,
                std::string& error, bool required)
{
    const auto found = object.find(key);
    if (found == object.end())
    {
        if (required)
            error = where + ": needs '" + key + "'";
        return !required;
    }
    if (!found->is_string())
    {
        error = where + ": '" + key + "' must be a string";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// The finite test is made after narrowing to float, so 1e39, a fine double, is refused because it
// becomes infinite. A missing key is no error here, and a caller that needs the number must test
// for the key itself.
bool ReadNumber(const ordered_json& object, const char* key, float& out, const std::string& where,
                std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_number() || !std::isfinite(found->get<float>()))
    {
        error = where + ": '" + key + "' must be a finite number (of single precision)";
        return false;
    }
    out = found->get<float>();
    return true;
}

// The range is tested in 64 bits before narrowing, so 3000000000 is refused instead of wrapping to
// a negative number. A value written as 3.0 is refused too, since JSON holds it as floating point.
bool ReadInt(const ordered_json& object, const char* key, int32_t& out, const std::string& where,
             std::string& error)
{
    const auto found = object.find(key);
    if (found == object.end())
        return true;
    if (!found->is_number_integer() || found->get<int64_t>() < INT32_MIN || found->get<int64_t>() > INT32_MAX)
    {
        error = where + ": '" + key + "' must be a 32-bit integer";
        return false;
    }
    out = found->get<int32_t>();
    return true;
}

// Instance ID 0 is written as file 0, path 0 without asking the manager.
ordered_json ReferenceText(int32_t instanceID, PersistentManager& manager)
{
    int32_t file = 0;
    int32_t path = 0;
    if (instanceID != 0)
        manager.InstanceIDToFileAndPathID(instanceID, file, path);
    return {{"m_FileID", file}, {"m_PathID", path}};
}

// Accepts a class name, a numeric ID or both, as long as they agree. A number given alone is taken
// without looking it up, provided it is not negative.
bool ReadClassID(const ordered_json& record, int32_t& classID, const std::string& where, std::string& error)
{
    std::string name;
    if (!ReadString(record, "class", name, where, error, false))
        return false;
    classID = -1;
    if (!name.empty())
    {
        classID = ClassNameToID(name.c_str());
        if (classID < 0)
        {
            error = where + ": unknown class '" + name + "'";
            return false;
        }
    }
    // Starts out as the ID found by name, so a record without a classID passes the comparison
    // below unchanged.
    int32_t given = classID;
    if (!ReadInt(record, "classID", given, where, error))
        return false;
    if (classID >= 0 && given != classID)
    {
        error = where + ": class '" + name + "' has ID " + std::to_string(classID);
        return false;
    }
    classID = given;
    if (classID < 0)
        error = where + ": needs a class or a classID";
    return classID >= 0;
}

// Text modes 2 and 4 have stored values of their own, and all others become clamp. The way back
// gives 8 for clamp, so a curve read with mode 1 is written with 8.
int ToStoredWrap(int32_t mode)
{
    return mode == 2 ? AnimationCurve::kRepeat
                     : (mode == 4 ? AnimationCurve::kPingPong : AnimationCurve::kClamp);
}

int FromStoredWrap(int stored)
{
    return stored == AnimationCurve::kRepeat ? 2 : (stored == AnimationCurve::kPingPong ? 4 : 8);
}

// The keys of a curve whose values have `components` numbers.
template <class T>
bool ReadCurveKeys(const ordered_json& record, AnimationCurveTpl<T>& curve, const std::string& where,
                   std::string& error)
{
    constexpr int components = CurveValue<T>::kComponents;
    const auto keys = record.find("keys");
    if (keys == record.end() || !keys->is_array() || keys->empty())
    {
        error = where + ": needs 'keys', an array of keys";
        return false;
    }
    // Used when the record names no mode, 8 ends up as clamp.
    int32_t pre = 8;
    int32_t post = 8;
    if (!ReadInt(record, "preInfinity", pre, where, error) ||
        !ReadInt(record, "postInfinity", post, where, error))
        return false;
    bool explicitSlopes = false;
    for (size_t k = 0; k < keys->size(); ++k)
    {
        const ordered_json& key = (*keys)[k];
        const std::string at = where + ", key " + std::to_string(k);
        // The length of a key tells the two forms apart: 2 or 4 numbers for a single value, 4 or
        // 10 for a vector of three, 5 or 13 for a quaternion.
        const bool plain = key.is_array() && key.size() == size_t(1 + components);
        const bool sloped = key.is_array() && key.size() == size_t(1 + 3 * components);
        if (!plain && !sloped)
        {
            error = at + ": a key is [time, " + std::to_string(components) + " values] or [time, " +
                    std::to_string(components) + " values, in slopes, out slopes]";
            return false;
        }
        // The first key decides for the whole curve. The smoothing below runs over all keys, so in
        // a mixed curve it would overwrite the slopes that were given.
        if (k > 0 && explicitSlopes != sloped)
        {
            error = at + ": every key of a curve gives its slopes, or none does";
            return false;
        }
        explicitSlopes = sloped;
        // Room for the longest key, a time plus three groups of four numbers. The length check
        // above keeps the index in range, but a value type with more than four components would
        // need a larger array.
        float numbers[13];
        for (size_t i = 0; i < key.size(); ++i)
        {
            if (!key[i].is_number() || !std::isfinite(key[i].get<float>()))
            {
                error = at + ": keys hold finite numbers";
                return false;
            }
            numbers[i] = key[i].get<float>();
        }
        KeyframeTpl<T> frame;
        frame.time = numbers[0];
        for (int c = 0; c < components; ++c)
        {
            // The numbers are grouped by kind, not by component. For a vector of three, y has its
            // value at index 2, its in slope at 5 and its out slope at 8.
            CurveValue<T>::Get(frame.value, c) = numbers[1 + c];
            if (sloped)
            {
                CurveValue<T>::Get(frame.inSlope, c) = numbers[1 + components + c];
                CurveValue<T>::Get(frame.outSlope, c) = numbers[1 + 2 * components + c];
            }
        }
        // Equal times are refused as well as falling ones. The first key may have any finite time,
        // negative ones included.
        if (curve.GetKeyCount() != 0 && !(frame.time > curve.GetKey(curve.GetKeyCount() - 1).time))
        {
            error = at + ": key times must increase";
            return false;
        }
        curve.m_Curve.push_back(frame);
    }
    // Runs after the loop because a smooth tangent depends on the neighbouring keys, which have to
    // be in place first.
    if (!explicitSlopes)
        for (int k = 0; k < curve.GetKeyCount(); ++k)
            SmoothKeyTangents(curve, k, 0.0f, false);
    curve.m_PreInfinity = ToStoredWrap(pre);
    curve.m_PostInfinity = ToStoredWrap(post);
    // The keys were pushed straight into the curve's array, so anything cached from an earlier
    // state has to be dropped.
    curve.InvalidateCache();
    return true;
}

// Serves rotation, position and scale alike: the element type of the list decides how many numbers
// a key needs. On failure the list keeps the records read so far, and the caller throws it away.
template <class Records>
bool ReadTransformCurves(const ordered_json& list, Records& out, const char* kind, std::string& error)
{
    if (!list.is_array())
    {
        error = std::string("'") + kind + "' must be an array of curves";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = std::string(kind) + " " + std::to_string(i);
        const ordered_json& record = list[i];
        // A fresh curve for each record, since ReadCurveKeys appends and compares times with the
        // last key already there.
        typename Records::value_type curve;
        // The order matters: the object test comes first because the other checks look up keys. It
        // is also the one test that sets no message, which is why an empty error below means the
        // record was no object.
        if (!record.is_object() ||
            !CheckKeys(record, {"path", "keys", "preInfinity", "postInfinity"}, where, error) ||
            !ReadString(record, "path", curve.path, where, error, true) ||
            !ReadCurveKeys(record, curve.curve, where, error))
        {
            error = error.empty() ? where + ": a curve is an object" : error;
            return false;
        }
        out.push_back(std::move(curve));
    }
    return true;
}

// Reads what a float or reference curve drives. Path, attribute and a class are required, while a
// missing script gives instance ID 0.
bool ReadBinding(const ordered_json& record, std::string& path, std::string& attribute, int32_t& classID,
                 int32_t& script, PersistentManager& manager, const std::string& where, std::string& error)
{
    if (!ReadString(record, "path", path, where, error, true) ||
        !ReadString(record, "attribute", attribute, where, error, true) ||
        !ReadClassID(record, classID, where, error))
        return false;
    script = 0;
    const auto found = record.find("script");
    return found == record.end() || ReadTextReference(*found, manager, script, where + ", script", error);
}

// Writes the long form with both slopes for each key, so reading the text back takes the slopes as
// given instead of smoothing them anew.
template <class T> ordered_json KeysText(const AnimationCurveTpl<T>& curve)
{
    ordered_json keys = ordered_json::array();
    for (const KeyframeTpl<T>& key : curve.m_Curve)
    {
        ordered_json entry = ordered_json::array({key.time});
        for (const T* part : {&key.value, &key.inSlope, &key.outSlope})
            for (int c = 0; c < CurveValue<T>::kComponents; ++c)
                entry.push_back(CurveValue<T>::Get(*part, c));
        keys.push_back(std::move(entry));
    }
    return keys;
}

template <class T> void AddWrapText(ordered_json& record, const AnimationCurveTpl<T>& curve)
{
    record["preInfinity"] = FromStoredWrap(curve.m_PreInfinity);
    record["postInfinity"] = FromStoredWrap(curve.m_PostInfinity);
}

void AddBindingText(ordered_json& record, const std::string& path, const std::string& attribute,
                    int32_t classID, int32_t script, PersistentManager& manager)
{
    record["path"] = path;
    // The name is left out when the class has none, while the number is written in either case, so
    // the record still identifies its class when read back.
    const std::string& name = ClassIDToName(classID);
    if (!name.empty())
        record["class"] = name;
    record["classID"] = classID;
    record["attribute"] = attribute;
    if (script != 0)
        record["script"] = ReferenceText(script, manager);
}
} // namespace

// Replaces the clip's curves and events as a whole: a list the text leaves out ends up empty, it
// does not keep its old content. References are turned into instance IDs through the manager.
bool ApplyClipText(const ordered_json& text, AnimationClip& clip, PersistentManager& manager,
                   std::string& error)
{
    if (!text.is_object())
    {
        error = "a clip description is an object";
        return false;
    }
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        bool known = false;
        for (const char* key : kClipTextKeys)
            known = known || it.key() == key;
        if (!known)
        {
            error = "unknown key '" + it.key() +
                    "' (a clip takes rotation, position, scale, float, reference, events, animator)";
            return false;
        }
    }
    AnimationClip::QuaternionCurves rotations;
    AnimationClip::Vector3Curves positions;
    AnimationClip::Vector3Curves scales;
    AnimationClip::FloatCurves floats;
    AnimationClip::PPtrCurves references;
    std::vector<AnimationEvent> events;
    // Stands in for a missing list, so absent and empty are handled alike. The lambda below
    // returns a reference to it, which is why it is a named local and not a temporary.
    const ordered_json none = ordered_json::array();
    auto list = [&](const char* key) -> const ordered_json&
    {
        const auto found = text.find(key);
        return found != text.end() ? *found : none;
    };
    if (!ReadTransformCurves(list("rotation"), rotations, "rotation", error) ||
        !ReadTransformCurves(list("position"), positions, "position", error) ||
        !ReadTransformCurves(list("scale"), scales, "scale", error))
        return false;

    const ordered_json& floatList = list("float");
    if (!floatList.is_array())
    {
        error = "'float' must be an array of curves";
        return false;
    }
    for (size_t i = 0; i < floatList.size(); ++i)
    {
        const std::string where = "float " + std::to_string(i);
        const ordered_json& record = floatList[i];
        FloatCurve curve;
        if (!record.is_object() ||
            !CheckKeys(
                record,
                {"path", "attribute", "class", "classID", "script", "keys", "preInfinity", "postInfinity"},
                where, error) ||
            !ReadBinding(record, curve.path, curve.attribute, curve.classID, curve.script, manager, where,
                         error) ||
            !ReadCurveKeys(record, curve.curve, where, error))
        {
            error = error.empty() ? where + ": a curve is an object" : error;
            return false;
        }
        floats.push_back(std::move(curve));
    }

    const ordered_json& referenceList = list("reference");
    if (!referenceList.is_array())
    {
        error = "'reference' must be an array of curves";
        return false;
    }
    // Reference curves do not go through ReadCurveKeys: their keys have no slopes, and the
    // infinity modes are refused as unknown keys.
    for (size_t i = 0; i < referenceList.size(); ++i)
    {
        const std::string where = "reference " + std::to_string(i);
        const ordered_json& record = referenceList[i];
        PPtrCurve curve;
        if (!record.is_object() ||
            !CheckKeys(record, {"path", "attribute", "class", "classID", "script", "keys"}, where, error) ||
            !ReadBinding(record, curve.path, curve.attribute, curve.classID, curve.script, manager, where,
                         error))
        {
            error = error.empty() ? where + ": a curve is an object" : error;
            return false;
        }
        const auto keys = record.find("keys");
        if (keys == record.end() || !keys->is_array() || keys->empty())
        {
            error = where + ": needs 'keys', an array of [time, reference]";
            return false;
        }
        for (size_t k = 0; k < keys->size(); ++k)
        {
            const ordered_json& key = (*keys)[k];
            const std::string at = where + ", key " + std::to_string(k);
            // The size is tested before the elements are touched, so a short array fails here
            // instead of being indexed past its end.
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
                !std::isfinite(key[0].get<float>()))
            {
                error = at + ": a key is [time, reference]";
                return false;
            }
            PPtrKeyframe frame;
            frame.time = key[0].get<float>();
            int32_t instanceID = 0;
            // Here error is filled by the reader itself, with the key's position as prefix, so
            // nothing is added.
            if (!ReadTextReference(key[1], manager, instanceID, at, error))
                return false;
            frame.value = PPtr<Object>(instanceID);
            if (!curve.curve.empty() && !(frame.time > curve.curve.back().time))
            {
                error = at + ": key times must increase";
                return false;
            }
            curve.curve.push_back(frame);
        }
        references.push_back(std::move(curve));
    }

    const ordered_json& eventList = list("events");
    if (!eventList.is_array())
    {
        error = "'events' must be an array of events";
        return false;
    }
    for (size_t i = 0; i < eventList.size(); ++i)
    {
        const std::string where = "event " + std::to_string(i);
        const ordered_json& record = eventList[i];
        AnimationEvent event;
        // The extra test for "time" is needed because ReadNumber accepts a missing key. In that
        // case error stays empty and the general message below is used, as for a record that is no
        // object.
        if (!record.is_object() ||
            !CheckKeys(record,
                       {"time", "functionName", "data", "floatParameter", "intParameter",
                        "objectReferenceParameter", "messageOptions"},
                       where, error) ||
            !record.contains("time") || !ReadNumber(record, "time", event.time, where, error) ||
            !ReadString(record, "functionName", event.functionName, where, error, true) ||
            !ReadString(record, "data", event.data, where, error, false) ||
            !ReadNumber(record, "floatParameter", event.floatParameter, where, error) ||
            !ReadInt(record, "intParameter", event.intParameter, where, error) ||
            !ReadInt(record, "messageOptions", event.messageOptions, where, error))
        {
            error = error.empty() ? where + ": an event is an object with a time and a functionName" : error;
            return false;
        }
        const auto object = record.find("objectReferenceParameter");
        // Stays 0 when the event names no object, which makes the reference below a null one.
        int32_t instanceID = 0;
        if (object != record.end() && !ReadTextReference(*object, manager, instanceID, where, error))
            return false;
        event.objectReferenceParameter = PPtr<Object>(instanceID);
        events.push_back(std::move(event));
    }

    // Up to here the clip has not been touched, and the lists are now complete. Moving them spares
    // a copy of the keys.
    clip.GetRotationCurves() = std::move(rotations);
    clip.GetPositionCurves() = std::move(positions);
    clip.GetScaleCurves() = std::move(scales);
    clip.GetFloatCurves() = std::move(floats);
    clip.GetPPtrCurves() = std::move(references);
    // AddEvent adds to what is there, so the old events have to go first.
    clip.ClearEvents();
    for (const AnimationEvent& event : events)
        clip.AddEvent(event);
    // A failure in this part returns with the new curves and events already in the clip, and
    // before the change notice below.
    const auto animator = text.find("animator");
    if (animator != text.end() && !ApplyMuscleClipText(*animator, clip, error))
        return false;
    clip.NotifyClipChanged(false);
    return true;
}

// Takes the clip as non-const because FinishLoading is called on it first. The result holds more
// than ApplyClipText accepts: range, length and muscleClip are not among its keys and must be
// taken out before the text is applied.
ordered_json DescribeClipAsText(AnimationClip& clip, PersistentManager& manager)
{
    // As loading finishes: the range is measured afresh.
    clip.FinishLoading(0);
    ordered_json text = ordered_json::object();
    const std::pair<float, float> range = clip.GetRange();
    // Two numbers in braces become a JSON array. A list of pairs that each begin with a string, as
    // in the records below, becomes an object.
    text["range"] = {range.first, range.second};
    text["length"] = clip.GetLength();
    ordered_json rotation = ordered_json::array();
    for (const QuaternionCurve& curve : clip.GetRotationCurves())
    {
        ordered_json record = {{"path", curve.path}, {"keys", KeysText(curve.curve)}};
        AddWrapText(record, curve.curve);
        rotation.push_back(std::move(record));
    }
    text["rotation"] = std::move(rotation);
    for (const char* kind : {"position", "scale"})
    {
        // Both lists have the same type, so one loop body serves them, and the first letter of the
        // key picks the list without copying it.
        const AnimationClip::Vector3Curves& records =
            kind[0] == 'p' ? clip.GetPositionCurves() : clip.GetScaleCurves();
        ordered_json list = ordered_json::array();
        for (const Vector3Curve& curve : records)
        {
            ordered_json record = {{"path", curve.path}, {"keys", KeysText(curve.curve)}};
            AddWrapText(record, curve.curve);
            list.push_back(std::move(record));
        }
        text[kind] = std::move(list);
    }
    ordered_json floats = ordered_json::array();
    for (const FloatCurve& curve : clip.GetFloatCurves())
    {
        ordered_json record = ordered_json::object();
        AddBindingText(record, curve.path, curve.attribute, curve.classID, curve.script, manager);
        record["keys"] = KeysText(curve.curve);
        AddWrapText(record, curve.curve);
        floats.push_back(std::move(record));
    }
    text["float"] = std::move(floats);
    ordered_json references = ordered_json::array();
    for (const PPtrCurve& curve : clip.GetPPtrCurves())
    {
        ordered_json record = ordered_json::object();
        AddBindingText(record, curve.path, curve.attribute, curve.classID, curve.script, manager);
        ordered_json keys = ordered_json::array();
        // The first element is a number, so each pair is appended as an array [time, reference],
        // the form the reader expects.
        for (const PPtrKeyframe& key : curve.curve)
            keys.push_back({key.time, ReferenceText(key.value.GetInstanceID(), manager)});
        record["keys"] = std::move(keys);
        references.push_back(std::move(record));
    }
    text["reference"] = std::move(references);
    ordered_json events = ordered_json::array();
    // All fields are written, including those at their defaults, and an event without an object
    // gets a reference of file 0, path 0.
    for (const AnimationEvent& event : clip.GetEvents())
        events.push_back({{"time", event.time},
                          {"functionName", event.functionName},
                          {"data", event.data},
                          {"floatParameter", event.floatParameter},
                          {"intParameter", event.intParameter},
                          {"objectReferenceParameter",
                           ReferenceText(event.objectReferenceParameter.GetInstanceID(), manager)},
                          {"messageOptions", event.messageOptions}});
    text["events"] = std::move(events);
    // The key is present just for clips that have a muscle clip, and differs from "animator", the
    // one ApplyClipText reads.
    if (clip.GetMuscleClip() != nullptr)
        text["muscleClip"] = DescribeMuscleClipAsText(clip);
    return text;
}

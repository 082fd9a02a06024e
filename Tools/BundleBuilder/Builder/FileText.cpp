#include "Tools/BundleBuilder/Builder/FileText.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/LoadedObjectCount.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BundleBuilder/Builder/FileTextSupport.h"
#include "Tools/BundleBuilder/Builder/InstanceLayouts.h"
#include "Tools/BundleBuilder/Builder/SerializedFileWriter.h"
#include "Tools/BundleBuilder/Builder/TextAvatar.h"
#include "Tools/BundleBuilder/Builder/TextClip.h"
#include "Tools/BundleBuilder/Builder/TextController.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"
#include "Tools/BundleBuilder/Builder/TextMesh.h"
#include "Tools/BundleBuilder/Builder/TextSound.h"
#include "Tools/BundleBuilder/Builder/TextTerrain.h"
#include "Tools/BundleBuilder/Builder/TypeTreeTextCodec.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

// A file built from its text: externals, each object laid out from its fields or descriptions
// (or given as bytes), then read and written again through the engine. A bundle's text and its
// build order are in FileTextBundle.cpp; files as text in FileTextInspection.cpp.

using nlohmann::ordered_json;

namespace
{
bool FromHex(const std::string& text, std::vector<uint8_t>& out)
{
    auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return true;
}

// Whether a message logged while an object was read makes the file unbuildable. A shader that a
// reference brings in is parsed for the builder's device, which runs none of the player's passes:
// its warnings (no sub-shader runs here) say nothing of the file, and the player decides at load
// what runs on its own device. A shader read for itself is not parsed here at all.
bool BlocksBuild(const LogCapture::Entry& entry)
{
    if (entry.type != kLogTypeWarning || entry.instanceID == 0)
        return true;
    const Object* object = Object::IDToPointer(entry.instanceID);
    return object == nullptr || !object->IsDerivedFrom(Shader::kClassID);
}

// A given field over its default: a structure (a JSON object over an object) field by field, so
// the text names only what differs (a particle module's one curve, say); anything else replaced.
bool MergeFieldText(ordered_json& into, const ordered_json& given, const std::string& path,
                    std::string& error)
{
    if (!into.is_object() || !given.is_object())
    {
        into = given;
        return true;
    }
    for (auto field = given.begin(); field != given.end(); ++field)
    {
        if (!into.contains(field.key()))
        {
            error = "field '" + path + "." + field.key() + "': no such field";
            return false;
        }
        if (!MergeFieldText(into[field.key()], field.value(), path + "." + field.key(), error))
            return false;
    }
    return true;
}

// The player puts a transform's value that is not finite back to zero (the identity, one) as it
// reads it, so "nan", "inf" and "-inf" would not mean what the text says there; a number past a
// float's range is refused with that range, not with the codec's hint of "inf".
bool FiniteTransformText(const ordered_json& fields, std::string& error)
{
    const std::pair<const char*, const char*> kValues[] = {
        {"m_LocalRotation", "the identity"}, {"m_LocalPosition", "(0, 0, 0)"}, {"m_LocalScale", "(1, 1, 1)"}};
    for (const auto& [name, used] : kValues)
    {
        const auto value = fields.find(name);
        if (value == fields.end() || !value->is_object())
            continue;
        for (auto part = value->begin(); part != value->end(); ++part)
        {
            const std::string where =
                std::string("field '") + name + "." + part.key() + "' is " + part->dump();
            if (*part == "nan" || *part == "inf" || *part == "-inf")
            {
                error = where + ": the player reads a transform that is not finite as " + used;
                return false;
            }
            if (part->is_number() && std::fabs(part->get<double>()) > std::numeric_limits<float>::max())
            {
                error = where + ": a transform's value is a float, from -3.40282e+38 to 3.40282e+38";
                return false;
            }
        }
    }
    return true;
}

// The text's fields of an object whose layout depends on the instance: the object is set up
// from them (its script assigned), its layout and defaults taken from it, and the text laid
// over those. The file being built is loaded and active.
bool InstanceFieldsToBytes(PersistentManager& manager, int classID, const ordered_json& fields,
                           int32_t externalCount, std::vector<uint8_t>& bytes, std::string& error)
{
    Object* object = ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = "class " + std::to_string(classID) + " could not be made";
        return false;
    }
    object->Reset();
    bool ok = GetInstanceLayouts().PrepareInstance(*object, fields, manager, error);
    TypeTree tree;
    ordered_json defaults;
    if (ok)
    {
        BuildObjectTypeTree(*object, tree, 0);
        dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*object, written, kTransferConvertReferences);
        ok = BytesToFields(tree, written.data(), written.size(), defaults, error);
    }
    UnloadObject(object);
    if (!ok)
        return false;
    for (auto field = fields.begin(); field != fields.end(); ++field)
    {
        if (!defaults.contains(field.key()))
        {
            error = "field '" + field.key() + "': not a field of " + ClassIDToName(classID) +
                    " nor of its script (script fields need the script assemblies: --managed <folder>)";
            return false;
        }
        // Structures merge, so a style names only what differs from a new one.
        if (!MergeFieldText(defaults[field.key()], field.value(), field.key(), error))
            return false;
    }
    return FieldsToBytes(tree, defaults, externalCount, bytes, error);
}

template <class T>
bool Get(const ordered_json& value, const char* key, T& out, std::string& error, const std::string& where)
{
    auto it = value.find(key);
    if (it == value.end())
        return false;
    // A number that does not fit is refused, never written cut down to the width.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
    {
        const bool fits =
            it->is_number_integer() &&
            (it->is_number_unsigned()
                 ? it->template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                 : it->template get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                       (std::is_unsigned_v<T> ||
                        it->template get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max())));
        if (!fits)
        {
            error = where + ": '" + key + "' must be an integer from " +
                    std::to_string(std::numeric_limits<T>::min()) + " to " +
                    std::to_string(std::numeric_limits<T>::max()) + ", not " + it->dump();
            return false;
        }
    }
    try
    {
        out = it->template get<T>();
        return true;
    }
    catch (const nlohmann::json::exception&)
    {
        error = where + ": '" + key + "' has the wrong type";
        return false;
    }
}
// Keys the text may hold at one level: what the builder reads and what the inspector writes.
bool CheckKnownTextKeys(const ordered_json& value, std::initializer_list<const char*> known,
                        const std::string& where, std::string& error)
{
    if (!value.is_object())
        return true;
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        bool found = false;
        for (const char* key : known)
            found = found || it.key() == key;
        if (!found)
        {
            error = (where.empty() ? std::string() : where + ": ") + "unknown key '" + it.key() + "'";
            return false;
        }
    }
    return true;
}

// The descriptions that stand for part of an object's fields. The first ones are taken by one
// class each, checked in this order before any field is laid out.
struct ClassDescription
{
    const char* key;
    int classID;
    const char* refusal;
};
const ClassDescription kClassDescriptions[] = {
    {"terrain", TerrainData::kClassID, "only a TerrainData takes a 'terrain' description"},
    {"controller", AnimatorController::kClassID,
     "only an AnimatorController takes a 'controller' description"},
    {"avatar", Avatar::kClassID, "only an Avatar takes an 'avatar' description"},
    {"mesh", kMeshClassID, "only a Mesh takes a 'mesh' description"},
    {"clip", AnimationClip::kClassID, "only an AnimationClip takes a 'clip' description"},
};
// Keys of an object that make it laid out from fields rather than given as bytes.
constexpr const char* kFieldedKeys[] = {"fields", "image",      "mesh",    "clip",
                                        "sound",  "controller", "terrain", "avatar"};

// The descriptions applied to the object the engine read from its fields, in this order: each
// replaces part of what the fields gave.
using ApplyDescription = bool (*)(const ordered_json& text, Object& object, PersistentManager& manager,
                                  std::string& error);
struct AppliedDescription
{
    const char* key;
    const char* className;
    ApplyDescription apply;
};
const AppliedDescription kAppliedDescriptions[] = {
    {"mesh", "Mesh",
     [](const ordered_json& text, Object& object, PersistentManager&, std::string& error)
     { return ApplyMeshText(text, static_cast<Mesh&>(object), error); }},
    {"clip", "AnimationClip",
     [](const ordered_json& text, Object& object, PersistentManager& manager, std::string& error)
     { return ApplyClipText(text, static_cast<AnimationClip&>(object), manager, error); }},
    {"controller", "AnimatorController",
     [](const ordered_json& text, Object& object, PersistentManager& manager, std::string& error)
     { return ApplyControllerText(text, static_cast<AnimatorController&>(object), manager, error); }},
    {"avatar", "Avatar",
     [](const ordered_json& text, Object& object, PersistentManager& manager, std::string& error)
     { return ApplyAvatarText(text, static_cast<Avatar&>(object), manager, error); }},
};
constexpr size_t kAppliedDescriptionCount = std::size(kAppliedDescriptions);
constexpr size_t kAppliedMesh = 0, kAppliedClip = 1;

// A file being built from its text.
struct FileBuild
{
    // An object checked against the engine: its index into contents.objects and its applied
    // descriptions (null where it has none).
    struct FieldedObject
    {
        size_t index = 0;
        const ordered_json* applied[kAppliedDescriptionCount] = {};
    };
    struct InstanceText
    {
        size_t index;
        ordered_json fields;
    };

    SerializedFileContents contents;
    std::vector<FieldedObject> fielded;
    std::vector<InstanceText> instanceText;
    std::vector<int32_t> pathIDs;
};

bool ExternalsFromText(const ordered_json& text, SerializedFileContents& contents, std::string& error)
{
    auto externals = text.find("externals");
    if (externals == text.end())
        return true;
    if (!externals->is_array())
    {
        error = "'externals' must be an array";
        return false;
    }
    for (const ordered_json& item : *externals)
    {
        ExternalReference external;
        if (item.is_string())
            external.pathName = item.get<std::string>();
        else if (item.is_object() && Get(item, "path", external.pathName, error, "external"))
        {
            if (!CheckKnownTextKeys(item, {"path", "type", "guid"}, "external '" + external.pathName + "'",
                                    error))
                return false;
            Get(item, "type", external.type, error, "external");
            std::string guid;
            std::vector<uint8_t> guidBytes;
            if (Get(item, "guid", guid, error, "external"))
            {
                if (!FromHex(guid, guidBytes) || guidBytes.size() != 16)
                {
                    error = "external '" + external.pathName + "': the guid must be 32 hex digits";
                    return false;
                }
                for (int w = 0; w < 4; ++w)
                    external.guid[w] = uint32_t(guidBytes[w * 4]) << 24 |
                                       uint32_t(guidBytes[w * 4 + 1]) << 16 |
                                       uint32_t(guidBytes[w * 4 + 2]) << 8 | uint32_t(guidBytes[w * 4 + 3]);
            }
        }
        else
        {
            error = "an external must be a path or an object with a path";
            return false;
        }
        if (!error.empty())
            return false;
        contents.externals.push_back(external);
    }
    return true;
}

// The class an object's text names by name, ID or both (they must agree).
bool ClassOfObjectText(const ordered_json& item, const std::string& where, int& classID, std::string& error)
{
    std::string className;
    classID = -1;
    const bool hasName = Get(item, "class", className, error, where);
    const bool hasID = Get(item, "classID", classID, error, where);
    if (!error.empty())
        return false;
    if (hasName)
    {
        const int named = ClassNameToID(className.c_str());
        if (named < 0)
        {
            error = where + ": unknown class '" + className + "'";
            return false;
        }
        if (hasID && classID != named)
        {
            error = where + ": class '" + className + "' has ID " + std::to_string(named) + ", not " +
                    std::to_string(classID);
            return false;
        }
        classID = named;
    }
    else if (!hasID)
    {
        error = where + ": needs a class or a classID";
        return false;
    }
    return true;
}

// An object laid out from its fields over a new object's values (or those its image, sound or
// terrain description makes); the alphamaps a terrain description makes come back in alphamaps.
bool FieldsFromText(const ordered_json& item, const std::string& where, SerializedFileWriterObject& object,
                    FileBuild& build, std::vector<TerrainTextAlphamap>& alphamaps, std::string& error)
{
    const int classID = object.classID;
    TypeTree tree;
    ordered_json defaults;
    std::string fieldError;
    bool instanceDependent = false;
    if (!TypeTreeOfClass(classID, tree, &instanceDependent) ||
        !DefaultObjectText(ClassIDToName(classID), defaults, fieldError))
    {
        error = where + ": class " + std::to_string(classID) + " cannot be made here; give its bytes";
        return false;
    }
    const auto fields = item.find("fields");
    if (fields != item.end() && !fields->is_object())
    {
        error = where + ": 'fields' must be an object";
        return false;
    }
    // Fields left out keep a new object's values, or those of the texture made from the image
    // description. An instance-dependent object is laid out once the file can be read (below);
    // here only its class's fields.
    ordered_json merged = defaults["fields"];
    if (const auto image = item.find("image"); image != item.end())
    {
        if (classID != Texture2D::kClassID)
        {
            error = where + ": only a Texture2D is made from an 'image'";
            return false;
        }
        if (!TextImageTextureFields(*image, merged, fieldError))
        {
            error = where + ": " + fieldError;
            return false;
        }
    }
    if (const auto sound = item.find("sound"); sound != item.end())
    {
        if (std::string(ClassIDToName(classID)) != "AudioClip")
        {
            error = where + ": only an AudioClip is made from a 'sound'";
            return false;
        }
        if (!TextSoundClipFields(*sound, merged, fieldError))
        {
            error = where + ": " + fieldError;
            return false;
        }
    }
    if (const auto terrain = item.find("terrain");
        terrain != item.end() && !TerrainTextFields(*terrain, merged, alphamaps, fieldError))
    {
        error = where + ": " + fieldError;
        return false;
    }
    const std::string named = where + " (" + ClassIDToName(classID) + "): ";
    const ordered_json noFields = ordered_json::object();
    const ordered_json& given = fields != item.end() ? *fields : noFields;
    for (auto field = given.begin(); field != given.end(); ++field)
    {
        if (!merged.contains(field.key()))
        {
            if (instanceDependent)
                continue;
            error = named + "field '" + field.key() + "': not a field of " + ClassIDToName(classID);
            return false;
        }
        if (!MergeFieldText(merged[field.key()], field.value(), field.key(), fieldError))
        {
            error = named + fieldError;
            return false;
        }
    }
    if (IsDerivedFromClassID(classID, kTransformClassID) && !FiniteTransformText(merged, fieldError))
    {
        error = named + fieldError;
        return false;
    }
    if (instanceDependent)
        build.instanceText.push_back({build.contents.objects.size(), given});
    if (!FieldsToBytes(tree, merged, static_cast<int32_t>(build.contents.externals.size()), object.bytes,
                       fieldError))
    {
        error = named + fieldError;
        return false;
    }
    FileBuild::FieldedObject fielded{build.contents.objects.size()};
    for (size_t d = 0; d < kAppliedDescriptionCount; ++d)
        if (const auto text = item.find(kAppliedDescriptions[d].key); text != item.end())
            fielded.applied[d] = &*text;
    build.fielded.push_back(fielded);
    return true;
}

// One object of the text (and the alphamap textures its terrain description makes after it).
bool ObjectFromText(const ordered_json& item, FileBuild& build, std::string& error)
{
    SerializedFileWriterObject object;
    const std::string where =
        "object " + (item.contains("pathID") ? item["pathID"].dump() : std::string("?"));
    if (!item.is_object() || !Get(item, "pathID", object.pathID, error, where))
    {
        error = error.empty() ? where + ": needs a pathID" : error;
        return false;
    }
    if (!CheckKnownTextKeys(item,
                            {"pathID", "class", "classID", "typeID", "byteStart", "byteSize", "fields",
                             "bytes", "image", "sound", "mesh", "meshView", "clip", "clipView", "controller",
                             "controllerView", "avatar", "avatarView", "terrain"},
                            where, error))
        return false;
    int classID = -1;
    if (!ClassOfObjectText(item, where, classID, error))
        return false;
    object.classID = classID;
    object.typeID = classID;
    Get(item, "typeID", object.typeID, error, where);
    for (const ClassDescription& description : kClassDescriptions)
        if (item.contains(description.key) && classID != description.classID)
        {
            error = where + ": " + description.refusal;
            return false;
        }
    std::vector<TerrainTextAlphamap> alphamaps;
    std::string hex;
    if (std::any_of(std::begin(kFieldedKeys), std::end(kFieldedKeys),
                    [&](const char* key) { return item.contains(key); }))
    {
        if (!FieldsFromText(item, where, object, build, alphamaps, error))
            return false;
    }
    else if (Get(item, "bytes", hex, error, where))
    {
        if (!FromHex(hex, object.bytes))
        {
            error = where + ": 'bytes' must be hex digits";
            return false;
        }
    }
    else
    {
        error = error.empty() ? where + ": needs fields or bytes" : error;
        return false;
    }
    build.contents.objects.push_back(std::move(object));
    if (alphamaps.empty())
        return true;
    TypeTree tree;
    TypeTreeOfClass(Texture2D::kClassID, tree);
    for (const TerrainTextAlphamap& alphamap : alphamaps)
    {
        SerializedFileWriterObject texture;
        texture.pathID = alphamap.pathID;
        texture.classID = texture.typeID = Texture2D::kClassID;
        std::string fieldError;
        if (!FieldsToBytes(tree, alphamap.fields, static_cast<int32_t>(build.contents.externals.size()),
                           texture.bytes, fieldError))
        {
            error = where + ": alphamap " + std::to_string(alphamap.pathID) + ": " + fieldError;
            return false;
        }
        build.fielded.push_back({build.contents.objects.size()});
        build.contents.objects.push_back(std::move(texture));
    }
    return true;
}

// The end of a pass over the file loaded for building: what it read let go of, and the file
// written again from the entries unless the pass failed.
bool CloseBuildPass(PersistentManager& manager, const std::string& path, FileBuild& build,
                    std::vector<uint8_t>& bytes, std::string& error)
{
    manager.PopActiveFile();
    manager.Unlock();
    UnloadObjectsOfFile(manager, path, build.pathIDs);
    manager.UnloadFile(path);
    return error.empty() && WriteSerializedFile(build.contents, bytes, error);
}

// Objects laid out by their instance: the file as far as it is known lets their references (a
// script component's script) resolve; then their whole text is laid out.
bool LayOutInstanceObjects(PersistentManager& manager, const std::string& path, FileBuild& build,
                           std::vector<uint8_t>& bytes, std::string& error)
{
    if (build.instanceText.empty())
        return true;
    LogCapture layoutLog;
    std::vector<uint8_t*> layoutBlocks = BlocksOf(bytes);
    if (!manager.LoadFileFromMemory(path, layoutBlocks.data(), 0, bytes.size()))
    {
        error = "the engine rejects the file: " + JoinMessages(layoutLog);
        return false;
    }
    const int fileIndex = manager.InsertPathName(path, false);
    manager.Lock();
    manager.PushActiveFile(fileIndex);
    for (const FileBuild::InstanceText& text : build.instanceText)
    {
        SerializedFileWriterObject& entry = build.contents.objects[text.index];
        std::string fieldError;
        if (!InstanceFieldsToBytes(manager, entry.classID, text.fields,
                                   static_cast<int32_t>(build.contents.externals.size()), entry.bytes,
                                   fieldError))
        {
            error = "object " + std::to_string(entry.pathID) + " (" + ClassIDToName(entry.classID) +
                    "): " + fieldError;
            break;
        }
    }
    return CloseBuildPass(manager, path, build, bytes, error);
}

// The error for an object the engine could not read, blaming the object a reference read first
// when one of its messages names that one.
std::string UnreadableObjectError(PersistentManager& manager, const std::string& path, const FileBuild& build,
                                  const SerializedFileWriterObject& entry, int32_t instanceID,
                                  const std::vector<LogCapture::Entry>& blocking)
{
    std::string messages;
    for (const LogCapture::Entry& logged : blocking)
        messages += (messages.empty() ? "" : "; ") + logged.message;
    const std::string own =
        "object " + std::to_string(entry.pathID) + " (" + ClassIDToName(entry.classID) + ")";
    for (const LogCapture::Entry& logged : blocking)
    {
        if (logged.instanceID == 0 || logged.instanceID == instanceID)
            continue;
        for (const SerializedFileWriterObject& other : build.contents.objects)
            if (manager.PathAndLocalIDToInstanceID(path, other.pathID) == logged.instanceID)
                return "object " + std::to_string(other.pathID) + " (" + ClassIDToName(other.classID) +
                       "), read for " + own + ": the engine cannot read it: " + messages;
        break;
    }
    return own + ": the engine cannot read it: " + messages;
}

// One fielded object read by the engine's reader (its descriptions applied) and written by its
// writer into its entry. False with the error when it cannot be.
bool RewriteObject(PersistentManager& manager, const std::string& path, FileBuild& build,
                   const FileBuild::FieldedObject& f, SerializedFile& file, LogCapture& log,
                   std::string& error)
{
    SerializedFileWriterObject& entry = build.contents.objects[f.index];
    const int32_t instanceID = manager.PathAndLocalIDToInstanceID(path, entry.pathID);
    // A reference read before may have brought the object in already: it is read again.
    Object* object = Object::IDToPointer(instanceID);
    const bool wasLoaded = object != nullptr;
    const size_t loadedBefore = GetLoadedObjectCount();
    const uint64_t erasedBefore = Object::GetIDMapEraseCount();
    file.ReadObject(entry.pathID, instanceID, kCreateObjectDefault, true, object);
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    for (size_t d = 0; d < kAppliedDescriptionCount && object != nullptr; ++d)
    {
        const AppliedDescription& description = kAppliedDescriptions[d];
        std::string applyError;
        if (f.applied[d] != nullptr && !description.apply(*f.applied[d], *object, manager, applyError))
        {
            error =
                "object " + std::to_string(entry.pathID) + " (" + description.className + "): " + applyError;
            return false;
        }
    }
    // A compressed mesh or clip given by its fields keeps its record as given: writing it again
    // would quantise the decoded geometry or rotations a second time.
    bool keepGiven = false;
    if (object != nullptr)
    {
        keepGiven = (f.applied[kAppliedMesh] == nullptr && object->GetClassID() == kMeshClassID &&
                     static_cast<Mesh*>(object)->GetMeshCompression() != 0) ||
                    (f.applied[kAppliedClip] == nullptr && object->GetClassID() == AnimationClip::kClassID &&
                     static_cast<AnimationClip*>(object)->GetCompressed());
        WriteObjectToMemory(*object, written, kTransferConvertReferences);
        // Only objects its read brought in can hold a resolved pointer to an object read here for
        // the first time. Without them it goes, as does a manager, which no object points at (and
        // which, finished, would load the player's assemblies). Otherwise it stays for the
        // objects read after it, finished as the persistent manager finishes what it loads (a
        // script's class looked up); what that logs is its own.
        const bool broughtIn = GetLoadedObjectCount() != loadedBefore + (wasLoaded ? 0 : 1) ||
                               Object::GetIDMapEraseCount() != erasedBefore;
        if (object->IsDerivedFrom(kGameManagerClassID) || (!wasLoaded && !broughtIn))
            UnloadObject(object);
        else
            object->FinishLoading(kFinishLoadingFromFile);
    }
    // Judged while what the read brought in is loaded: a shader's warning is known as one only
    // while the shader (read for a reference, a material's) is.
    std::vector<LogCapture::Entry> blocking = log.Entries();
    std::erase_if(blocking, [](const LogCapture::Entry& logged) { return !BlocksBuild(logged); });
    log.Clear();
    if (!blocking.empty() || object == nullptr)
    {
        error = UnreadableObjectError(manager, path, build, entry, instanceID, blocking);
        return false;
    }
    if (!keepGiven)
        entry.bytes.assign(written.begin(), written.end());
    return true;
}

// Every fielded object is read by the engine's reader and written by its writer: the file holds
// exactly what the player's classes write, and a field list the reader does not consume to the
// byte is refused. What the reads bring in stays loaded until the pass ends, as in the player:
// those objects hold resolved pointers to each other (a game object its components, a transform
// its children, a behaviour the behaviours it names), so none may go before the others, and
// letting go after every object made the reads of a world whose nations name their neighbours
// bring the whole world in again for each one.
bool RewriteThroughEngine(PersistentManager& manager, const std::string& path, FileBuild& build,
                          std::vector<uint8_t>& bytes, std::string& error)
{
    LogCapture log;
    std::vector<uint8_t*> blocks = BlocksOf(bytes);
    if (!manager.LoadFileFromMemory(path, blocks.data(), 0, bytes.size()))
    {
        error = "the engine rejects the file: " + JoinMessages(log);
        return false;
    }
    const int fileIndex = manager.InsertPathName(path, false);
    manager.Lock();
    SerializedFile* file = manager.GetSerializedFile(fileIndex);
    manager.PushActiveFile(fileIndex);
    for (const FileBuild::FieldedObject& f : build.fielded)
        if (!RewriteObject(manager, path, build, f, *file, log, error))
            break;
    return CloseBuildPass(manager, path, build, bytes, error);
}
} // namespace

bool BuildFileFromText(PersistentManager& manager, const std::string& path, const ordered_json& text,
                       std::vector<uint8_t>& bytes, std::string& error)
{
    if (!text.is_object())
    {
        error = "a file's text must be an object";
        return false;
    }
    if (!CheckKnownTextKeys(text,
                            {"header", "engineVersion", "targetPlatform", "externals", "objects", "warnings"},
                            std::string(), error))
        return false;
    FileBuild build;
    Get(text, "engineVersion", build.contents.engineVersion, error, path);
    Get(text, "targetPlatform", build.contents.targetPlatform, error, path);
    if (!error.empty() || !ExternalsFromText(text, build.contents, error))
        return false;
    auto objects = text.find("objects");
    if (objects != text.end() && !objects->is_array())
    {
        error = "'objects' must be an array";
        return false;
    }
    if (objects != text.end())
        for (const ordered_json& item : *objects)
            if (!ObjectFromText(item, build, error))
                return false;
    if (!WriteSerializedFile(build.contents, bytes, error))
        return false;
    for (const SerializedFileWriterObject& object : build.contents.objects)
        build.pathIDs.push_back(object.pathID);
    return LayOutInstanceObjects(manager, path, build, bytes, error) &&
           RewriteThroughEngine(manager, path, build, bytes, error);
}

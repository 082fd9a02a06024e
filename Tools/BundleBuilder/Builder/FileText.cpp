#include "Tools/BundleBuilder/Builder/FileText.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Runtime/Serialize/ReferenceRemapSerializer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Texture2D.h"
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

#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_set>
#include <utility>

using nlohmann::ordered_json;

namespace
{
std::string ToHex(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i)
    {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 15]);
    }
    return text;
}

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

std::string JoinMessages(const LogCapture& log)
{
    std::string text;
    for (const LogCapture::Entry& entry : log.Entries())
        text += (text.empty() ? "" : "; ") + entry.message;
    return text;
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

// The blocks a memory file is read through.
std::vector<uint8_t*> BlocksOf(std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    if (blocks.empty())
        blocks.push_back(bytes.data());
    return blocks;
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

// A temporary object of the class, for its type tree; whether the layout of its objects
// depends on the instance (then the tree holds the class's own fields only).
bool TypeTreeOfClass(int classID, TypeTree& tree, bool* instanceDependent = nullptr)
{
    const ClassRecord* record = FindClassRecord(classID);
    if (record == nullptr || record->factory == nullptr || record->isAbstract)
        return false;
    Object* object = ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return false;
    BuildObjectTypeTree(*object, tree, 0);
    if (instanceDependent != nullptr)
        *instanceDependent = object->IsTypeTreeInstanceDependent();
    UnloadObject(object);
    return true;
}

// Objects of the file that reads (and dereferences) brought into memory go with it, so that a
// later build of the same path never meets them.
void UnloadObjectsOfFile(PersistentManager& manager, const std::string& path,
                         const std::vector<int32_t>& pathIDs)
{
    for (int32_t pathID : pathIDs)
        if (Object* object = Object::IDToPointer(manager.PathAndLocalIDToInstanceID(path, pathID)))
            UnloadObject(object);
}

// The player puts a transform's value that is not finite back to zero (the identity, one) as it
// reads it, so "nan", "inf" and "-inf" would not mean what the text says there.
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
            if (*part == "nan" || *part == "inf" || *part == "-inf")
            {
                error = std::string("field '") + name + "." + part.key() + "' is " + part->dump() +
                        ": the player reads a transform that is not finite as " + used;
                return false;
            }
    }
    return true;
}

// Follows the references of loaded objects without loading anything: the loaded objects
// reachable from where it starts.
class LoadedReferenceWalk final : public GenerateIDFunctor
{
  public:
    explicit LoadedReferenceWalk(Object& start)
    {
        m_Seen.insert(start.GetInstanceID());
        m_Pending.push_back(&start);
    }

    // Calls visit with the instance ID of each reachable loaded object, the start first.
    template <class Visit> void Run(Visit&& visit)
    {
        while (!m_Pending.empty())
        {
            Object* object = m_Pending.back();
            m_Pending.pop_back();
            visit(object->GetInstanceID());
            ReferenceRemapSerializer serializer(*this, 0, false);
            object->SerializeRemap(serializer);
        }
    }

    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override
    {
        if (instanceID != 0 && m_Seen.insert(instanceID).second)
            if (Object* object = Object::IDToPointer(instanceID))
                m_Pending.push_back(object);
        return instanceID;
    }

  private:
    std::unordered_set<int32_t> m_Seen;
    std::vector<Object*> m_Pending;
};

// Unloads a written object with the objects of its file that reads brought in through its
// references (and theirs): those hold resolved pointers to it (a game object its components, a
// transform its children). Costs what is loaded, not the size of the file: a sweep of the whole
// file for every object made the build quadratic in its objects.
void UnloadWithWhatItBroughtIn(Object& object, const std::unordered_set<int32_t>& fileInstanceIDs)
{
    std::vector<int32_t> ofFile;
    LoadedReferenceWalk(object).Run(
        [&](int32_t instanceID)
        {
            if (fileInstanceIDs.count(instanceID) != 0)
                ofFile.push_back(instanceID);
        });
    // Looked up again: unloading one may take others with it.
    for (int32_t instanceID : ofFile)
        if (Object* loaded = Object::IDToPointer(instanceID))
            UnloadObject(loaded);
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
} // namespace

bool ParseBoundedText(const std::string& contents, ordered_json& text, std::string& error)
{
    // The nesting is measured on the text first, in one pass, so nothing later copies, prints or
    // walks a nesting that would run out of stack. (The parser's own callback costs a pass over
    // an array's members at each object that closes in it: a million children never finished.)
    // Brackets inside strings do not count; whatever else is malformed the parser refuses.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const char c = contents[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxTextNesting)
            {
                text = ordered_json();
                error = "values are nested deeper than " + std::to_string(kMaxTextNesting) + " levels";
                return false;
            }
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    try
    {
        text = ordered_json::parse(contents);
    }
    catch (const nlohmann::json::exception& exception)
    {
        error = exception.what();
        return false;
    }
    return true;
}

bool IsBundleFileName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;)
    {
        const size_t slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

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
    SerializedFileContents contents;
    Get(text, "engineVersion", contents.engineVersion, error, path);
    Get(text, "targetPlatform", contents.targetPlatform, error, path);
    if (!error.empty())
        return false;

    if (auto externals = text.find("externals"); externals != text.end())
    {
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
                if (!CheckKnownTextKeys(item, {"path", "type", "guid"},
                                        "external '" + external.pathName + "'", error))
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
                        external.guid[w] =
                            uint32_t(guidBytes[w * 4]) << 24 | uint32_t(guidBytes[w * 4 + 1]) << 16 |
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
    }

    auto objects = text.find("objects");
    if (objects != text.end() && !objects->is_array())
    {
        error = "'objects' must be an array";
        return false;
    }
    // An object checked against the engine: its index into contents.objects and the descriptions
    // that replace parts of what its fields gave (null where it has none).
    struct FieldedObject
    {
        size_t index = 0;
        const ordered_json* mesh = nullptr;
        const ordered_json* clip = nullptr;
        const ordered_json* controller = nullptr;
        const ordered_json* avatar = nullptr;
    };
    std::vector<FieldedObject> fielded;
    struct InstanceText
    {
        size_t index;
        ordered_json fields;
    };
    std::vector<InstanceText> instanceText;
    if (objects != text.end())
    {
        for (const ordered_json& item : *objects)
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
                                    {"pathID", "class", "classID", "typeID", "byteStart", "byteSize",
                                     "fields", "bytes", "image", "sound", "mesh", "meshView", "clip",
                                     "clipView", "controller", "controllerView", "avatar", "avatarView",
                                     "terrain"},
                                    where, error))
                return false;
            std::string className;
            int classID = -1;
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
            object.classID = classID;
            object.typeID = classID;
            Get(item, "typeID", object.typeID, error, where);
            std::string hex;
            const auto image = item.find("image");
            const auto meshText = item.find("mesh");
            const auto fields = item.find("fields");
            const auto clipText = item.find("clip");
            const auto soundText = item.find("sound");
            const auto controllerText = item.find("controller");
            const auto terrainText = item.find("terrain");
            std::vector<TerrainTextAlphamap> alphamaps;
            if (terrainText != item.end() && classID != TerrainData::kClassID)
            {
                error = where + ": only a TerrainData takes a 'terrain' description";
                return false;
            }
            const auto avatarText = item.find("avatar");
            if (controllerText != item.end() && classID != AnimatorController::kClassID)
            {
                error = where + ": only an AnimatorController takes a 'controller' description";
                return false;
            }
            if (avatarText != item.end() && classID != Avatar::kClassID)
            {
                error = where + ": only an Avatar takes an 'avatar' description";
                return false;
            }
            if (meshText != item.end() && classID != kMeshClassID)
            {
                error = where + ": only a Mesh takes a 'mesh' description";
                return false;
            }
            if (clipText != item.end() && classID != AnimationClip::kClassID)
            {
                error = where + ": only an AnimationClip takes a 'clip' description";
                return false;
            }
            if (fields != item.end() || image != item.end() || meshText != item.end() ||
                clipText != item.end() || soundText != item.end() || controllerText != item.end() ||
                terrainText != item.end() || avatarText != item.end())
            {
                TypeTree tree;
                ordered_json defaults;
                std::string fieldError;
                bool instanceDependent = false;
                if (!TypeTreeOfClass(classID, tree, &instanceDependent) ||
                    !DefaultObjectText(ClassIDToName(classID), defaults, fieldError))
                {
                    error =
                        where + ": class " + std::to_string(classID) + " cannot be made here; give its bytes";
                    return false;
                }
                if (fields != item.end() && !fields->is_object())
                {
                    error = where + ": 'fields' must be an object";
                    return false;
                }
                // Fields left out keep a new object's values, or those of the texture made from
                // the image description. An instance-dependent object is laid out once the file
                // can be read (below); here only its class's fields.
                ordered_json merged = defaults["fields"];
                if (image != item.end())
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
                if (soundText != item.end())
                {
                    if (std::string(ClassIDToName(classID)) != "AudioClip")
                    {
                        error = where + ": only an AudioClip is made from a 'sound'";
                        return false;
                    }
                    if (!TextSoundClipFields(*soundText, merged, fieldError))
                    {
                        error = where + ": " + fieldError;
                        return false;
                    }
                }
                if (terrainText != item.end() &&
                    !TerrainTextFields(*terrainText, merged, alphamaps, fieldError))
                {
                    error = where + ": " + fieldError;
                    return false;
                }
                const ordered_json noFields = ordered_json::object();
                const ordered_json& given = fields != item.end() ? *fields : noFields;
                for (auto field = given.begin(); field != given.end(); ++field)
                {
                    if (!merged.contains(field.key()))
                    {
                        if (instanceDependent)
                            continue;
                        error = where + " (" + ClassIDToName(classID) + "): field '" + field.key() +
                                "': not a field of " + ClassIDToName(classID);
                        return false;
                    }
                    if (!MergeFieldText(merged[field.key()], field.value(), field.key(), fieldError))
                    {
                        error = where + " (" + ClassIDToName(classID) + "): " + fieldError;
                        return false;
                    }
                }
                if (IsDerivedFromClassID(classID, kTransformClassID) &&
                    !FiniteTransformText(merged, fieldError))
                {
                    error = where + " (" + ClassIDToName(classID) + "): " + fieldError;
                    return false;
                }
                if (instanceDependent)
                    instanceText.push_back({contents.objects.size(), *fields});
                if (!FieldsToBytes(tree, merged, static_cast<int32_t>(contents.externals.size()),
                                   object.bytes, fieldError))
                {
                    error = where + " (" + ClassIDToName(classID) + "): " + fieldError;
                    return false;
                }
                const auto described = [&](const auto& text)
                { return text != item.end() ? &*text : nullptr; };
                fielded.push_back({contents.objects.size(), described(meshText), described(clipText),
                                   described(controllerText), described(avatarText)});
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
            contents.objects.push_back(std::move(object));
            // The alphamaps a terrain description made join the file after their terrain.
            if (!alphamaps.empty())
            {
                TypeTree tree;
                TypeTreeOfClass(Texture2D::kClassID, tree);
                for (const TerrainTextAlphamap& alphamap : alphamaps)
                {
                    SerializedFileWriterObject texture;
                    texture.pathID = alphamap.pathID;
                    texture.classID = texture.typeID = Texture2D::kClassID;
                    std::string fieldError;
                    if (!FieldsToBytes(tree, alphamap.fields, static_cast<int32_t>(contents.externals.size()),
                                       texture.bytes, fieldError))
                    {
                        error = where + ": alphamap " + std::to_string(alphamap.pathID) + ": " + fieldError;
                        return false;
                    }
                    fielded.push_back({contents.objects.size()});
                    contents.objects.push_back(std::move(texture));
                }
            }
        }
    }
    if (!WriteSerializedFile(contents, bytes, error))
        return false;
    std::vector<int32_t> pathIDs;
    for (const SerializedFileWriterObject& object : contents.objects)
        pathIDs.push_back(object.pathID);

    // Objects laid out by their instance: the file as far as it is known lets their references
    // (a script component's script) resolve; then their whole text is laid out.
    if (!instanceText.empty())
    {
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
        for (const InstanceText& text : instanceText)
        {
            SerializedFileWriterObject& entry = contents.objects[text.index];
            std::string fieldError;
            if (!InstanceFieldsToBytes(manager, entry.classID, text.fields,
                                       static_cast<int32_t>(contents.externals.size()), entry.bytes,
                                       fieldError))
            {
                error = "object " + std::to_string(entry.pathID) + " (" + ClassIDToName(entry.classID) +
                        "): " + fieldError;
                break;
            }
        }
        manager.PopActiveFile();
        manager.Unlock();
        UnloadObjectsOfFile(manager, path, pathIDs);
        manager.UnloadFile(path);
        if (!error.empty() || !WriteSerializedFile(contents, bytes, error))
            return false;
    }

    // Every object is read by the engine's reader and written by its writer: the file holds
    // exactly what the player's classes write, and a field list the reader does not consume
    // to the byte is refused.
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
    std::unordered_set<int32_t> fileInstanceIDs;
    for (int32_t pathID : pathIDs)
        fileInstanceIDs.insert(manager.PathAndLocalIDToInstanceID(path, pathID));
    for (const FieldedObject& f : fielded)
    {
        SerializedFileWriterObject& entry = contents.objects[f.index];
        const int32_t instanceID = manager.PathAndLocalIDToInstanceID(path, entry.pathID);
        // A reference read before may have brought the object in already: it is read again.
        Object* object = Object::IDToPointer(instanceID);
        file->ReadObject(entry.pathID, instanceID, kCreateObjectDefault, true, object);
        dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
        // A mesh description replaces the geometry of what the fields gave.
        if (object != nullptr && f.mesh != nullptr)
        {
            std::string meshError;
            if (!ApplyMeshText(*f.mesh, *static_cast<Mesh*>(object), meshError))
            {
                error = "object " + std::to_string(entry.pathID) + " (Mesh): " + meshError;
                UnloadObject(object);
                break;
            }
        }
        // A clip description replaces the curves and events of what the fields gave.
        if (object != nullptr && f.clip != nullptr)
        {
            std::string clipError;
            if (!ApplyClipText(*f.clip, *static_cast<AnimationClip*>(object), manager, clipError))
            {
                error = "object " + std::to_string(entry.pathID) + " (AnimationClip): " + clipError;
                UnloadObject(object);
                break;
            }
        }
        // A controller description replaces the constant, names and clips of what the fields gave.
        if (object != nullptr && f.controller != nullptr)
        {
            std::string controllerError;
            if (!ApplyControllerText(*f.controller, *static_cast<AnimatorController*>(object), manager,
                                     controllerError))
            {
                error =
                    "object " + std::to_string(entry.pathID) + " (AnimatorController): " + controllerError;
                UnloadObject(object);
                break;
            }
        }
        // An avatar description replaces the constant and names of what the fields gave.
        if (object != nullptr && f.avatar != nullptr)
        {
            std::string avatarError;
            if (!ApplyAvatarText(*f.avatar, *static_cast<Avatar*>(object), manager, avatarError))
            {
                error = "object " + std::to_string(entry.pathID) + " (Avatar): " + avatarError;
                UnloadObject(object);
                break;
            }
        }
        // A compressed mesh or clip given by its fields keeps its record as given: writing it
        // again would quantise the decoded geometry or rotations a second time.
        bool keepGiven = false;
        // Judged before the unloading below: a shader's warning is known as one only while the
        // shader (read for a reference, a material's) is still loaded.
        std::vector<LogCapture::Entry> blocking;
        if (object != nullptr)
        {
            keepGiven = (f.mesh == nullptr && object->GetClassID() == kMeshClassID &&
                         static_cast<Mesh*>(object)->GetMeshCompression() != 0) ||
                        (f.clip == nullptr && object->GetClassID() == AnimationClip::kClassID &&
                         static_cast<AnimationClip*>(object)->GetCompressed());
            WriteObjectToMemory(*object, written, kTransferConvertReferences);
            blocking = log.Entries();
            std::erase_if(blocking, [](const LogCapture::Entry& logged) { return !BlocksBuild(logged); });
            UnloadWithWhatItBroughtIn(*object, fileInstanceIDs);
        }
        else
            blocking = log.Entries();
        std::erase_if(blocking, [](const LogCapture::Entry& logged) { return !BlocksBuild(logged); });
        log.Clear();
        if (!blocking.empty() || object == nullptr)
        {
            std::string messages;
            for (const LogCapture::Entry& logged : blocking)
                messages += (messages.empty() ? "" : "; ") + logged.message;
            error = "object " + std::to_string(entry.pathID) + " (" + ClassIDToName(entry.classID) +
                    "): the engine cannot read it: " + messages;
            // A reference read the object it points at first: a message of that object blames it.
            for (const LogCapture::Entry& logged : blocking)
            {
                if (logged.instanceID == 0 || logged.instanceID == instanceID)
                    continue;
                for (const SerializedFileWriterObject& other : contents.objects)
                    if (manager.PathAndLocalIDToInstanceID(path, other.pathID) == logged.instanceID)
                    {
                        error = "object " + std::to_string(other.pathID) + " (" +
                                ClassIDToName(other.classID) + "), read for object " +
                                std::to_string(entry.pathID) + " (" + ClassIDToName(entry.classID) +
                                "): the engine cannot read it: " + messages;
                        break;
                    }
                break;
            }
            break;
        }
        if (!keepGiven)
            entry.bytes.assign(written.begin(), written.end());
    }
    manager.PopActiveFile();
    manager.Unlock();
    UnloadObjectsOfFile(manager, path, pathIDs);
    manager.UnloadFile(path);
    return error.empty() && WriteSerializedFile(contents, bytes, error);
}

namespace
{
// The files of the bundle a file's externals name, in their order.
std::vector<std::string> BundleExternalsOf(const ordered_json& text, const ordered_json& files)
{
    std::vector<std::string> names;
    const auto externals = text.is_object() ? text.find("externals") : text.end();
    if (externals == text.end() || !externals->is_array())
        return names;
    for (const ordered_json& item : *externals)
    {
        const ordered_json* path = item.is_object() && item.contains("path") ? &item["path"] : &item;
        if (path->is_string() && files.contains(path->get<std::string>()))
            names.push_back(path->get<std::string>());
    }
    return names;
}

// Files before those that name them; a cycle keeps the bundle's order.
void OrderBundleFile(const std::string& name, const ordered_json& files, std::set<std::string>& seen,
                     std::vector<std::string>& order)
{
    if (!seen.insert(name).second)
        return;
    for (const std::string& external : BundleExternalsOf(files[name], files))
        OrderBundleFile(external, files, seen, order);
    order.push_back(name);
}
} // namespace

bool BuildBundleFromText(PersistentManager& manager, const ordered_json& files,
                         std::vector<BuiltBundleFile>& built, std::string& error)
{
    std::set<std::string> seen;
    std::vector<std::string> order;
    for (auto it = files.begin(); it != files.end(); ++it)
        OrderBundleFile(it.key(), files, seen, order);
    built.clear();
    built.reserve(order.size());
    std::vector<std::string> loaded;
    for (const std::string& name : order)
    {
        BuiltBundleFile file{name, {}};
        std::string fileError;
        if (!BuildFileFromText(manager, name, files[name], file.bytes, fileError))
        {
            error = name + ": " + fileError;
            break;
        }
        built.push_back(std::move(file));
        // The built file stays readable (its bytes are kept in built) for the files after it.
        std::vector<uint8_t>& bytes = built.back().bytes;
        std::vector<uint8_t*> blocks = BlocksOf(bytes);
        LogCapture log;
        if (!manager.LoadFileFromMemory(name, blocks.data(), 0, bytes.size()))
        {
            error = name + ": the engine rejects the file: " + JoinMessages(log);
            break;
        }
        loaded.push_back(name);
    }
    // What the references read of the files goes with them.
    for (const std::string& name : loaded)
    {
        std::vector<StoredObjectRecord> objects;
        manager.ListObjectsOfFile(name, objects);
        for (const StoredObjectRecord& record : objects)
            if (Object* object = Object::IDToPointer(record.instanceID))
                UnloadObject(object);
        manager.UnloadFile(name);
    }
    return error.empty();
}

bool InspectFileBytes(PersistentManager& manager, const std::string& path, const std::vector<uint8_t>& input,
                      ordered_json& text, std::string& error)
{
    std::vector<uint8_t> bytes = input;
    LogCapture log;
    std::vector<uint8_t*> blocks = BlocksOf(bytes);
    if (!manager.LoadFileFromMemory(path, blocks.data(), 0, bytes.size()))
    {
        error = log.Entries().empty() ? "not a serialized file this player reads (bad header)"
                                      : JoinMessages(log);
        return false;
    }
    const int fileIndex = manager.InsertPathName(path, false);
    manager.Lock();
    SerializedFile& file = *manager.GetSerializedFile(fileIndex);

    text = ordered_json::object();
    text["header"] = {{"metadataSize", file.GetMetadataSize()},
                      {"fileSize", file.GetFileSize()},
                      {"version", file.GetFormatVersion()},
                      {"dataOffset", file.GetDataOffset()},
                      {"endianness", file.IsBigEndian() ? 1 : 0}};
    text["engineVersion"] = file.GetEngineVersion();
    text["targetPlatform"] = file.GetTargetPlatform();
    ordered_json externals = ordered_json::array();
    for (size_t i = 0; i < file.GetExternalCount(); ++i)
    {
        const ExternalReference& external = file.GetExternal(i);
        uint8_t guid[16];
        for (int w = 0; w < 4; ++w)
            for (int b = 0; b < 4; ++b)
                guid[w * 4 + b] = static_cast<uint8_t>(external.guid[w] >> (24 - 8 * b));
        externals.push_back(
            {{"path", external.pathName}, {"type", external.type}, {"guid", ToHex(guid, 16)}});
    }
    text["externals"] = std::move(externals);

    ordered_json objects = ordered_json::array();
    ordered_json warnings = ordered_json::array();
    manager.PushActiveFile(fileIndex);
    for (const SerializedObjectEntry& entry : file.GetObjects())
    {
        ordered_json object;
        object["pathID"] = entry.pathID;
        if (!ClassIDToName(entry.classID).empty())
            object["class"] = ClassIDToName(entry.classID);
        object["classID"] = entry.classID;
        if (entry.typeID != entry.classID)
            object["typeID"] = entry.typeID;
        object["byteStart"] = entry.byteStart - file.GetDataOffset();
        object["byteSize"] = entry.byteSize;
        const uint8_t* data = bytes.data() + file.GetStartOffset() + entry.byteStart;
        TypeTree tree;
        ordered_json fields;
        std::string fieldError;
        bool instanceDependent = false;
        const bool known = TypeTreeOfClass(entry.classID, tree, &instanceDependent);
        // The engine's own reader must agree: it consumes exactly the object's bytes. An
        // instance-dependent object is read first, since its layout is that of what was read.
        log.Clear();
        const int32_t instanceID = manager.PathAndLocalIDToInstanceID(path, entry.pathID);
        Object* read = nullptr;
        auto readObject = [&]
        {
            // A reference read before may have brought the object in already.
            read = Object::IDToPointer(instanceID);
            file.ReadObject(entry.pathID, instanceID, kCreateObjectDefault, true, read);
        };
        if (known && instanceDependent)
        {
            readObject();
            if (read != nullptr)
                BuildObjectTypeTree(*read, tree, 0);
        }
        if (known && BytesToFields(tree, data, entry.byteSize, fields, fieldError))
        {
            object["fields"] = std::move(fields);
            if (!instanceDependent)
                readObject();
            if (!log.Entries().empty())
                warnings.push_back(FormatString("object %d: %s", entry.pathID, JoinMessages(log).c_str()));
        }
        else
        {
            object["bytes"] = ToHex(data, entry.byteSize);
            if (!fieldError.empty())
                warnings.push_back(FormatString("object %d: %s", entry.pathID, fieldError.c_str()));
        }
        if (read != nullptr && entry.classID == kMeshClassID)
            object["meshView"] = DescribeMeshAsText(*static_cast<Mesh*>(read));
        if (read != nullptr && entry.classID == AnimationClip::kClassID)
            object["clipView"] = DescribeClipAsText(*static_cast<AnimationClip*>(read), manager);
        if (read != nullptr && entry.classID == AnimatorController::kClassID)
            object["controllerView"] = DescribeControllerAsText(*static_cast<AnimatorController*>(read));
        if (read != nullptr && entry.classID == Avatar::kClassID)
            object["avatarView"] = DescribeAvatarAsText(*static_cast<Avatar*>(read));
        if (read != nullptr)
            UnloadObject(read);
        objects.push_back(std::move(object));
    }
    manager.PopActiveFile();
    manager.Unlock();
    std::vector<int32_t> pathIDs;
    for (const SerializedObjectEntry& entry : file.GetObjects())
        pathIDs.push_back(entry.pathID);
    UnloadObjectsOfFile(manager, path, pathIDs);
    manager.UnloadFile(path);
    text["objects"] = std::move(objects);
    if (!warnings.empty())
        text["warnings"] = std::move(warnings);
    return true;
}

bool DefaultObjectText(const std::string& className, ordered_json& text, std::string& error)
{
    if (className.empty())
    {
        error = "no class name";
        return false;
    }
    const int classID = ClassNameToID(className.c_str());
    const ClassRecord* record = classID >= 0 ? FindClassRecord(classID) : nullptr;
    if (record == nullptr || record->factory == nullptr || record->isAbstract)
    {
        error = "no concrete class named '" + className + "'";
        return false;
    }
    Object* object = ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = "class '" + className + "' could not be made";
        return false;
    }
    object->Reset();
    TypeTree tree;
    BuildObjectTypeTree(*object, tree, 0);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*object, bytes, 0);
    UnloadObject(object);
    ordered_json fields;
    if (!BytesToFields(tree, bytes.data(), bytes.size(), fields, error))
        return false;
    text = ordered_json::object();
    text["pathID"] = 1;
    text["class"] = className;
    text["fields"] = std::move(fields);
    return true;
}

/*
 * Loads serialized bytes into the engine's persistent manager under a path, walks the object table
 * and decodes each object through its class's type tree, while the engine's own reader runs over
 * the same bytes to check the layout and supply live objects for the views. The order follows the
 * manager's state: the file is loaded, locked and made active, then released in reverse, its
 * objects going before the file. The text of a new object needs no file: the object is written to
 * memory and decoded by the same codec.
 */
#include "Tools/BundleBuilder/Builder/FileText.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tools/BundleBuilder/Builder/FileTextSupport.h"
#include "Tools/BundleBuilder/Builder/TextAvatar.h"
#include "Tools/BundleBuilder/Builder/TextClip.h"
#include "Tools/BundleBuilder/Builder/TextController.h"
#include "Tools/BundleBuilder/Builder/TextMesh.h"
#include "Tools/BundleBuilder/Builder/TypeTreeTextCodec.h"

// A file's bytes described as text: its header and externals, and each object as fields where
// its class's type tree reads it (with views of meshes, clips, controllers and avatars), else as
// bytes; and the text of a new object of a class.

using nlohmann::ordered_json;

bool InspectFileBytes(PersistentManager& manager, const std::string& path, const std::vector<uint8_t>& input,
                      ordered_json& text, std::string& error)
{
    // The load takes writable blocks, so it gets a copy of the const input. The blocks point into
    // this copy, which must be neither resized nor destroyed before UnloadFile.
    std::vector<uint8_t> bytes = input;
    LogCapture log;
    std::vector<uint8_t*> blocks = BlocksOf(bytes);
    if (!manager.LoadFileFromMemory(path, blocks.data(), 0, bytes.size()))
    {
        // A load can fail without logging anything; that case gets a reason of its own.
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
        // Each word is split highest byte first, whatever the machine's byte order: 0x12345678
        // becomes the bytes 12 34 56 78, so the hex reads like the number.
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
        // Entry offsets include the data offset, those in the text do not: with a data offset of
        // 4096, an entry at 4144 shows 48.
        object["byteStart"] = entry.byteStart - file.GetDataOffset();
        object["byteSize"] = entry.byteSize;
        const uint8_t* data = bytes.data() + file.GetStartOffset() + entry.byteStart;
        TypeTree tree;
        ordered_json fields;
        std::string fieldError;
        bool instanceDependent = false;
        // False leaves fieldError empty, so a class that cannot be made shows plain bytes without
        // a warning, while a failed decode gives both bytes and a warning.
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
            // The class's own tree lacks the fields the instance adds, so the tree is built again
            // from the object just read. If the read yields nothing, the class's tree is used.
            readObject();
            if (read != nullptr)
                BuildObjectTypeTree(*read, tree, 0);
        }
        if (known && BytesToFields(tree, data, entry.byteSize, fields, fieldError))
        {
            object["fields"] = std::move(fields);
            if (!instanceDependent)
                readObject();
            // The log was cleared for this object, so the messages are its own, from whichever of
            // the two reads ran.
            if (!log.Entries().empty())
                warnings.push_back(FormatString("object %d: %s", entry.pathID, JoinMessages(log).c_str()));
        }
        else
        {
            object["bytes"] = ToHex(data, entry.byteSize);
            if (!fieldError.empty())
                warnings.push_back(FormatString("object %d: %s", entry.pathID, fieldError.c_str()));
        }
        // Views need the live object, so an object that was never read has none. The class ID
        // check is what makes each cast below valid.
        if (read != nullptr && entry.classID == Mesh::kClassID)
            object["meshView"] = DescribeMeshAsText(*static_cast<Mesh*>(read));
        if (read != nullptr && entry.classID == AnimationClip::kClassID)
            object["clipView"] = DescribeClipAsText(*static_cast<AnimationClip*>(read), manager);
        if (read != nullptr && entry.classID == AnimatorController::kClassID)
            object["controllerView"] = DescribeControllerAsText(*static_cast<AnimatorController*>(read));
        if (read != nullptr && entry.classID == Avatar::kClassID)
            object["avatarView"] = DescribeAvatarAsText(*static_cast<Avatar*>(read));
        // The views are text by now, so nothing refers to the object any more.
        if (read != nullptr)
            UnloadObject(read);
        objects.push_back(std::move(object));
    }
    manager.PopActiveFile();
    manager.Unlock();
    // The IDs are copied while the file's entries still exist. The sweep after the loop catches
    // objects that a later object's references brought in again after their own turn.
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

// The caller's text is assigned only once the decode has succeeded, so a failure leaves it as it
// was.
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
    // Tree and bytes come from the same object after Reset, so they agree even where the layout
    // depends on the instance. Neither needs the object afterwards, so it is unloaded before the
    // decode.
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

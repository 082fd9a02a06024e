/*
 * Holds two process-wide lookup tables behind one mutex: type name conversions, looked up by old
 * name, and renamed fields, looked up by current name. Registration adds entries and lookups
 * return copies, so a caller can use a result after the lock is released. Clearing empties both
 * tables, built-in conversions included, until they are registered again.
 */
#include "Runtime/Serialize/SerializationRegistries.h"

#include <map>
#include <mutex>
#include <utility>

namespace
{
struct Registries
{
    std::mutex mutex;
    // A multimap because one old name can convert to several new ones.
    std::multimap<std::string, std::string> typeNames;
    // The key is (class, new field name) and the value holds the old names, the reverse direction
    // of typeNames.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> renamedFields;
};

Registries& GetRegistries()
{
    // Created on the first call, so registration also works from static initializers in other
    // source files, whatever their order.
    static Registries registries;
    return registries;
}
} // namespace

void RegisterTypeNameConversion(const char* oldTypeName, const char* newTypeName)
{
    Registries& r = GetRegistries();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.typeNames.emplace(oldTypeName, newTypeName);
}

void RegisterRenamedField(const char* className, const char* oldFieldName, const char* newFieldName)
{
    Registries& r = GetRegistries();
    std::lock_guard<std::mutex> lock(r.mutex);
    // operator[] creates the set for the first old name; repeated registrations change nothing.
    r.renamedFields[{className, newFieldName}].insert(oldFieldName);
}

std::set<std::string> GetTypeNameConversions(const std::string& oldTypeName)
{
    Registries& r = GetRegistries();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::set<std::string> result;
    // Follows a single step: "vector_map" gives "map" but not the "vector" that "map" itself
    // converts to. A pair registered twice is stored twice, and the result set merges the two.
    auto range = r.typeNames.equal_range(oldTypeName);
    for (auto it = range.first; it != range.second; ++it)
        result.insert(it->second);
    return result;
}

std::set<std::string> GetRenamedFieldOldNames(const std::string& className, const std::string& newFieldName)
{
    Registries& r = GetRegistries();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.renamedFields.find({className, newFieldName});
    // Using find keeps a query for an unknown field from adding an empty entry.
    return it != r.renamedFields.end() ? it->second : std::set<std::string>();
}

void RegisterBuiltinTypeNameConversions()
{
    // Each row is {old, new} and holds in that direction only: "map" converts to "vector", not the
    // reverse. "PPtr<FileTexture>" has two rows, so its lookup returns both texture types.
    static const char* const kConversions[][2] = {
        {"PPtr<TransformComponent>", "PPtr<Transform>"},
        {"PPtr<FileTexture>", "PPtr<Texture2D>"},
        {"PPtr<FileTexture>", "PPtr<Texture>"},
        {"PPtr<Animation>", "PPtr<AnimationClip>"},
        {"PPtr<GOComponent>", "PPtr<Component>"},
        {"PPtr<Script>", "PPtr<TextAsset>"},
        {"UniqueIdentifier", "GUID"},
        {"Vector3f", "Vector2f"},
        {"Vector3f", "Vector4f"},
        {"vector_set", "set"},
        {"vector_map", "map"},
        {"map", "vector"},
        {"set", "vector"},
        {"list", "vector"},
        {"deque", "vector"},
        {"dynamic_array", "vector"},
        {"TypelessData", "dynamic_array"},
        {"tricky_vector", "vector"},
        {"PPtr<DataTemplate>", "PPtr<Prefab>"},
        {"PPtr<EditorExtension>", "PPtr<Object>"},
        {"GUIStyle", "vector"},
        {"Generic Mono", "GUIStyle"},
        {"Generic Mono", "RectOffset"},
        {"Generic Mono", "GUIStyleState"},
        {"PPtr<$Texture2D>", "PPtr<Texture2D>"},
        {"PPtr<$Font>", "PPtr<Font>"},
        {"PPtr<AvatarBodyMask>", "PPtr<AvatarMask>"},
        {"PPtr<AnimationSet>", "PPtr<AnimatorOverrideController>"},
        {"AvatarSkeletonMaskElement", "TransformMaskElement"},
        {"HumanLayerConstant", "LayerConstant"},
        {"PPtr<AnimatorController>", "PPtr<RuntimeAnimatorController>"},
    };
    // Each call takes the mutex itself. It is not recursive, so this function must not hold it
    // around the loop.
    for (const auto& conversion : kConversions)
        RegisterTypeNameConversion(conversion[0], conversion[1]);
}

void ClearSerializationRegistries()
{
    Registries& r = GetRegistries();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.typeNames.clear();
    r.renamedFields.clear();
}

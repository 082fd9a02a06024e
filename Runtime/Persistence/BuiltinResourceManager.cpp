/*
 * Turns a fixed table of names, classes and file IDs into a sorted index, then answers lookups in
 * it by binary search. Filling the index stores only IDs; the object itself is asked for when
 * GetResource finds its entry. The fill has to come first, because until then the manager is not
 * ready and turns most names away. The free functions at the end work on one shared instance.
 */
#include "Runtime/Persistence/BuiltinResourceManager.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/PersistentManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// Name first, then class ID, because a name alone is not unique: "Arial.ttf" stands in the table
// as a Material, a Font and a Texture2D. The sort and the search must both use this order.
bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b)
{
    // strcmp compares bytes, so case, spaces, the extension and a prefix such as "GameSkin/" all
    // count in a lookup.
    const int order = std::strcmp(a.name, b.name);
    return order != 0 ? order < 0 : a.classID < b.classID;
}

// Keep in step with the built-in resource file: local file ID, name, class, mark.
struct BuiltinEntry
{
    int32_t localFileID;
    const char* name;
    // Kept as text because the table is a compile-time constant; RegisterResource turns it into a
    // class ID.
    const char* className;
    uint8_t mark;
};

// Rows may stand in any order, since the index is sorted after it is filled. Each name and class
// pair should appear once: a search returns the first match, so a second row with the same pair
// could not be told apart from it.
constexpr BuiltinEntry kBuiltinEntries[] = {
    {17, "Internal-ErrorShader.shader", "Shader", 0},
    {60, "Shadow-ScreenBlur.shader", "Shader", 0},
    {61, "Camera-DepthTexture.shader", "Shader", 0},
    {62, "Camera-DepthNormalTexture.shader", "Shader", 0},
    {63, "Internal-PrePassLighting.shader", "Shader", 0},
    {64, "Internal-PrePassCollectShadows.shader", "Shader", 0},
    {65, "Internal-CombineDepthNormals.shader", "Shader", 0},
    {66, "Internal-BlitCopy.shader", "Shader", 0},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader", 0},
    {68, "Internal-Clear.shader", "Shader", 0},
    {102, "Internal-Flare.shader", "Shader", 0},
    {105, "Internal-Halo.shader", "Shader", 0},
    {10001, "Soft.psd", "Texture2D", 0},
    {9000, "Internal-GUITextureClip.shader", "Shader", 0},
    {9001, "Internal-GUITextureClipText.shader", "Shader", 0},
    {9002, "Internal-GUITexture.shader", "Shader", 0},
    {9003, "Internal-GUITextureBlit.shader", "Shader", 0},
    {10100, "Arial.ttf", "Material", 0},
    {10101, "Font.shader", "Shader", 1},
    {10102, "Arial.ttf", "Font", 1},
    {10103, "Arial.ttf", "Texture2D", 0},
    {10202, "Cube.fbx", "Mesh", 1},
    {10206, "New-Cylinder.fbx", "Mesh", 1},
    {10207, "New-Sphere.fbx", "Mesh", 1},
    {10208, "New-Capsule.fbx", "Mesh", 1},
    {10209, "New-Plane.fbx", "Mesh", 1},
    {10210, "Quad.fbx", "Mesh", 1},
    {10211, "icosphere.fbx", "Mesh", 0},
    {10212, "icosahedron.fbx", "Mesh", 0},
    {10213, "pyramid.fbx", "Mesh", 0},
    {10200, "Sphere.fbx", "Mesh", 0},
    {10203, "Cylinder.fbx", "Mesh", 0},
    {10204, "Plane.fbx", "Mesh", 0},
    {10205, "Capsule.fbx", "Mesh", 0},
    {10401, "EscToExit_back.png", "Texture2D", 0},
    {10402, "EscToExit_text.png", "Texture2D", 0},
    {10411, "WarningSign.psd", "Texture2D", 0},
    {10753, "Sprites-Default.shader", "Shader", 1},
    {10754, "Sprites-Default.mat", "Material", 1},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour", 0},
    {11001, "GameSkin/box.png", "Texture2D", 0},
    {11002, "GameSkin/button active.png", "Texture2D", 0},
    {11003, "GameSkin/button hover.png", "Texture2D", 0},
    {11004, "GameSkin/button on hover.png", "Texture2D", 0},
    {11005, "GameSkin/button on.png", "Texture2D", 0},
    {11006, "GameSkin/button.png", "Texture2D", 0},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D", 0},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D", 0},
    {11009, "GameSkin/horizontalslider.png", "Texture2D", 0},
    {11010, "GameSkin/slider thumb active.png", "Texture2D", 0},
    {11011, "GameSkin/slider thumb.png", "Texture2D", 0},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D", 0},
    {11013, "GameSkin/toggle active.png", "Texture2D", 0},
    {11014, "GameSkin/toggle hover.png", "Texture2D", 0},
    {11015, "GameSkin/toggle on hover.png", "Texture2D", 0},
    {11016, "GameSkin/toggle on.png", "Texture2D", 0},
    {11017, "GameSkin/toggle on active.png", "Texture2D", 0},
    {11018, "GameSkin/toggle.png", "Texture2D", 0},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D", 0},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D", 0},
    {11021, "GameSkin/verticalslider.png", "Texture2D", 0},
    {11022, "GameSkin/window on.png", "Texture2D", 0},
    {11023, "GameSkin/window.png", "Texture2D", 0},
    {11024, "GameSkin/textfield.png", "Texture2D", 0},
    {11025, "GameSkin/textfield on.png", "Texture2D", 0},
    {11026, "GameSkin/textfield hover.png", "Texture2D", 0},
    {11998, "DeveloperConsole", "MonoScript", 0},
    {11999, "UserAuthorizationDialog", "MonoScript", 0},
    {12000, "Terrain", "MonoScript", 0},
    {12001, "GUISkin", "MonoScript", 0},
};

// Shaders the engine asks for while it starts, before the index is ready.
bool MayLoadBeforeReady(const std::string& name)
{
    return name == "Internal-Halo.shader" || name == "Internal-GUITexture.shader" ||
           name == "Normal-Diffuse.shader";
}

BuiltinResourceManager s_BuiltinResources[2];
} // namespace

void BuiltinResourceManager::RegisterResource(int32_t localFileID, const char* name, const char* className,
                                              uint8_t mark)
{
    Resource resource;
    // Only the pointer is stored, so the text must outlive the index; the table's string literals
    // do.
    resource.name = name;
    resource.classID = ClassNameToID(className);
    resource.localFileID = localFileID;
    // The instance ID is derived from the resource path, so m_ResourcePath must be set before the
    // first registration.
    resource.instanceID = GetPersistentManager().PathAndLocalIDToInstanceID(m_ResourcePath, localFileID);
    resource.mark = mark;
    // Appended without regard to order; the caller has to sort before anything is searched.
    m_Resources.push_back(resource);
}

void BuiltinResourceManager::InitializeDefaultResources()
{
    m_ResourcePath = kResourcePath;
    // Clearing first makes a repeated call rebuild the index instead of adding every row twice.
    m_Resources.clear();
    m_Resources.reserve(std::size(kBuiltinEntries));
    for (const BuiltinEntry& entry : kBuiltinEntries)
        RegisterResource(entry.localFileID, entry.name, entry.className, entry.mark);
    std::sort(m_Resources.begin(), m_Resources.end(), ResourceLess);
    // Set last, after the sort, because GetResource relies on this flag to tell that the index can
    // be searched.
    m_Ready = true;
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name, bool reportMissing) const
{
    // A name refused here gives null without an error message, whatever reportMissing says.
    if (!m_Ready && !MayLoadBeforeReady(name))
        return nullptr;
    // The key borrows the caller's string for the length of this call. Its three zeros are fillers
    // that ResourceLess does not read.
    const Resource key{name.c_str(), classID, 0, 0, 0};
    auto found = std::lower_bound(m_Resources.begin(), m_Resources.end(), key, ResourceLess);
    // lower_bound gives the first entry not less than the key, which need not be a match:
    // "Cone.fbx" would land on "Cube.fbx". Name and class are therefore checked again, and a pair
    // that is not in the table returns null without a message.
    if (found == m_Resources.end() || std::strcmp(found->name, key.name) != 0 || found->classID != classID)
        return nullptr;
    Object* object = DereferenceInstanceID(found->instanceID);
    // The index entry must carry exactly the class asked for, but the loaded object may also be of
    // a class derived from it.
    if (object && IsDerivedFromClassID(object->GetClassID(), classID))
        return object;
    // Only a resource that is listed in the index but did not yield a fitting object gets this
    // far.
    if (reportMissing)
        ErrorString("The resource " + name + " could not be loaded from the resource file!");
    return nullptr;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    return s_BuiltinResources[0];
}

void InitializeDefaultResources()
{
    // Fills the same instance that GetBuiltinResourceManager returns, so lookups through that
    // function see the table from here on.
    GetBuiltinResourceManager().InitializeDefaultResources();
}

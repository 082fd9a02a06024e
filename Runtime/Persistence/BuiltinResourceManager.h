#pragma once

// The index of the engine's own resource file (shaders, the default font, primitive meshes,
// the default GUI skin and its textures): objects found by (class ID, name) and loaded on demand
// from "Library/vorna default resources".

#include <cstdint>
#include <string>
#include <vector>

class Object;

class BuiltinResourceManager
{
  public:
    struct Resource
    {
        const char* name; // lives as long as the program
        int classID;
        int32_t localFileID;
        int32_t instanceID;
        uint8_t mark;
    };

    static constexpr const char* kResourcePath = "Library/vorna default resources";

    // Registers the engine's table, sorts it and becomes ready.
    void InitializeDefaultResources();
    // The loaded object of exactly that name and class, or null. Before the index is ready
    // only a few shaders may be asked for. A known resource that does not load (or loads as
    // another class) is reported, unless the caller says it may be absent.
    Object* GetResource(int classID, const std::string& name, bool reportMissing = true) const;

    bool IsReady() const { return m_Ready; }
    const std::string& GetResourcePath() const { return m_ResourcePath; }
    const std::vector<Resource>& GetResources() const { return m_Resources; }

  private:
    void RegisterResource(int32_t localFileID, const char* name, const char* className, uint8_t mark);

    std::vector<Resource> m_Resources;
    std::string m_ResourcePath;
    bool m_Ready = false;
};

// The index of the built-in resource file (the second one the player keeps stays empty).
BuiltinResourceManager& GetBuiltinResourceManager();
// Fills the built-in index; once, during engine initialisation with graphics.
void InitializeDefaultResources();

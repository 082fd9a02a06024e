#pragma once
// The identity of one bindable curve of the legacy component: which property of which object
// below the animated root it drives. Clips that animate the same property share one binding.

#include <cstdint>
#include <string>

struct LegacyCurveID
{
    // '/'-separated below the component's transform; empty: the component's own transform.
    std::string path;
    // 4 for the transform curves, the stored class for float curves.
    int classID = 0;
    // "m_LocalRotation", "m_LocalPosition", "m_LocalScale" or the float curve's property.
    std::string attribute;
    // For script fields (class 114): the script's instance ID, else 0.
    int32_t script = 0;
    int32_t hash = 0;

    bool operator==(const LegacyCurveID& other) const
    {
        return hash == other.hash && classID == other.classID && script == other.script &&
               path == other.path && attribute == other.attribute;
    }
};

// The ELF hash of the text's bytes, each read as a signed char.
uint32_t ComputeElfHash(const char* text, size_t length);
// ELF(path) ^ 4 ^ ELF(attribute); below 2 it becomes 2.
int32_t ComputeLegacyCurveIDHash(const std::string& path, const std::string& attribute);

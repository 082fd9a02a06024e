#pragma once

// A material's saved property values keyed by property name: textures with scale and offset,
// floats and colours. They survive shader changes and keep values for properties the current
// shader does not declare. Colours are kept as the user gave them (sRGB in a linear project).
// Maps are ordered by property ID; files store the names.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/MaterialTextureReference.h"

#include <map>

namespace Shadeline
{
class PropertySheet;
}

struct VornaTexEnv
{
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    MaterialTextureReference m_Texture;

    static const char* GetTypeString() { return "VornaTexEnv"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

class VornaPropertySheet
{
  public:
    typedef std::map<FastPropertyName, VornaTexEnv> TexEnvMap;
    typedef std::map<FastPropertyName, float> FloatMap;
    typedef std::map<FastPropertyName, ColorRGBAf> ColorMap;

    static const char* GetTypeString() { return "VornaPropertySheet"; }

    // Inserts the default sheet's floats, vectors (but the "_ST" and "_TexelSize" companions of
    // its textures) and textures (no texture, the default scale and offset) that are missing;
    // true when anything was added.
    bool AddMissingDefaults(const Shadeline::PropertySheet& defaults);
    // Writes the saved values of the IDs the sheet holds (colours converted to linear for colour
    // properties in a linear project); other saved entries stay untouched.
    void ApplyToPropertySheet(Shadeline::PropertySheet& sheet) const;
    // Copies the other's entries whose IDs are absent here.
    void MergeMissing(const VornaPropertySheet& other);
    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }
};

// The saved entry of an ID, or null.
template <class Map> typename Map::mapped_type* FindSavedProperty(Map& map, int id)
{
    FastPropertyName key;
    key.index = id;
    auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

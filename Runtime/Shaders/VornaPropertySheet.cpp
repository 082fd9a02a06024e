/*
 * Moves values between a material's saved maps and the runtime property sheet. Defaults flow from
 * a sheet into the maps without replacing what is saved, and saved values flow back only into IDs
 * the target sheet already holds. Both sides are matched by property ID, wrapped in a key for the
 * map lookup.
 */
#include "Runtime/Shaders/VornaPropertySheet.h"

#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"

#include <vector>

namespace
{
FastPropertyName VornaPropertyKey(int id)
{
    FastPropertyName key;
    key.index = id;
    return key;
}

// Compares addresses, not values, so the vector must be the sheet's own stored element; a copy
// would never match.
bool IsTextureCompanion(const Shadeline::PropertySheet& sheet, const Vector4f* vector)
{
    for (const auto& [id, entry] : sheet.GetTexEnvs())
        if (entry.scaleOffset == vector || entry.texelSize == vector)
            return true;
    return false;
}
} // namespace

bool VornaPropertySheet::AddMissingDefaults(const Shadeline::PropertySheet& defaults)
{
    bool added = false;
    // emplace leaves an existing entry alone and reports false, so a saved value wins over the
    // default.
    for (const auto& [id, value] : defaults.GetFloats())
        added |= m_Floats.emplace(VornaPropertyKey(id), value).second;
    for (const auto& [id, value] : defaults.GetVectors())
    {
        if (IsTextureCompanion(defaults, &value))
            continue;
        added |=
            m_Colors.emplace(VornaPropertyKey(id), ColorRGBAf(value.x, value.y, value.z, value.w)).second;
    }
    for (const auto& [id, entry] : defaults.GetTexEnvs())
    {
        VornaTexEnv texEnv;
        if (entry.state)
        {
            // Scale sits on the matrix diagonal and offset in its fourth column; an entry without
            // a state keeps scale 1 and offset 0.
            const Matrix4x4f& matrix = entry.state->GetMatrix();
            texEnv.m_Scale = Vector2f(matrix.Get(0, 0), matrix.Get(1, 1));
            texEnv.m_Offset = Vector2f(matrix.Get(0, 3), matrix.Get(1, 3));
        }
        added |= m_TexEnvs.emplace(VornaPropertyKey(id), texEnv).second;
    }
    return added;
}

void VornaPropertySheet::ApplyToPropertySheet(Shadeline::PropertySheet& sheet) const
{
    // IDs are gathered first because the setters below write to the same sheet that is being
    // walked.
    std::vector<int> ids;
    for (const auto& [id, value] : sheet.GetFloats())
        ids.push_back(id);
    for (int id : ids)
        if (auto found = m_Floats.find(VornaPropertyKey(id)); found != m_Floats.end())
            sheet.SetFloat(id, found->second);

    ids.clear();
    for (const auto& [id, value] : sheet.GetVectors())
        ids.push_back(id);
    const bool linear = IsActiveColorSpaceLinear();
    for (int id : ids)
    {
        auto found = m_Colors.find(VornaPropertyKey(id));
        if (found == m_Colors.end())
            continue;
        // Conversion works on a copy, so the saved colour stays as the user gave it and repeated
        // applies do not convert it twice.
        ColorRGBAf color = found->second;
        if (linear && sheet.IsColorProperty(id))
            color = GammaToLinearSpace(color);
        sheet.SetVector(id, Vector4f(color.r, color.g, color.b, color.a));
    }

    ids.clear();
    for (const auto& [id, entry] : sheet.GetTexEnvs())
        ids.push_back(id);
    for (int id : ids)
    {
        auto found = m_TexEnvs.find(VornaPropertyKey(id));
        if (found == m_TexEnvs.end())
            continue;
        const VornaTexEnv& saved = found->second;
        sheet.SetTextureWithScaleOffset(id, GetTexEnvTexture(saved.m_Texture.Dereference()), saved.m_Scale.x,
                                        saved.m_Scale.y, saved.m_Offset.x, saved.m_Offset.y);
    }
}

void VornaPropertySheet::MergeMissing(const VornaPropertySheet& other)
{
    // A map's range insert skips keys that are present, which is what keeps this sheet's own
    // values.
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}

void VornaPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace
{
constexpr int kTreeMaterialHideFlags = 13;

void WarnWithContext(const std::string& message, int32_t context)
{
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogModeWarning, context);
}
} // namespace

TreeDatabase::Prototype::~Prototype()
{
    DestroyMaterials();
}

TreeDatabase::Prototype& TreeDatabase::Prototype::operator=(Prototype&& other) noexcept
{
    if (this == &other)
        return *this;
    DestroyMaterials();
    prefab = other.prefab;
    mesh = other.mesh;
    inverseAlphaCutoff = std::move(other.inverseAlphaCutoff);
    materials = std::move(other.materials);
    materialColors = std::move(other.materialColors);
    imposterMaterials = std::move(other.imposterMaterials);
    other.materials.clear();
    other.imposterMaterials.clear();
    treeHeight = other.treeHeight;
    treeVisibleHeight = other.treeVisibleHeight;
    treeWidth = other.treeWidth;
    treeAspectRatio = other.treeAspectRatio;
    bounds = other.bounds;
    bendFactor = other.bendFactor;
    return *this;
}

void TreeDatabase::Prototype::DestroyMaterials()
{
    for (std::vector<Material*>* list : {&materials, &imposterMaterials})
    {
        for (Material* material : *list)
            if (material != nullptr)
                DestroyObjectImmediate(material);
        list->clear();
    }
}

void TreeDatabase::Prototype::Set(const TreePrototype& source, float bend, TerrainData* owner)
{
    prefab = source.prefab;
    GameObject* object = prefab.Dereference();
    if (object == nullptr)
    {
        char text[512];
        std::snprintf(
            text, sizeof text,
            "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
            "the %s asset in a scene and make it reference only tree prefabs that exist.",
            owner != nullptr ? owner->GetName() : "");
        ErrorStringObject(text, owner != nullptr ? owner->GetInstanceID() : 0);
        return;
    }
    const std::string name = object->GetName();
    auto* filter = static_cast<MeshFilter*>(object->FindComponentDerivedFrom(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(object->FindComponentDerivedFrom(Renderer::kClassID));
    if (filter == nullptr || filter->GetSharedMeshPPtr().Dereference() == nullptr || renderer == nullptr)
    {
        WarnWithContext("The tree " + name +
                            " couldn't be instanced because the prefab contains no valid mesh renderer",
                        object->GetInstanceID());
        return;
    }
    mesh = filter->GetSharedMeshPPtr();
    const int count = renderer->GetMaterialCount();
    for (int i = 0; i < count; ++i)
        if (renderer->GetMaterial(i).Dereference() == nullptr)
        {
            WarnWithContext("The tree " + name +
                                " couldn't be instanced because one of the materials is missing",
                            object->GetInstanceID());
            return;
        }
    imposterMaterials.resize((size_t)count, nullptr);
    materials.resize((size_t)count, nullptr);
    materialColors.resize((size_t)count, ColorRGBAf(0, 0, 0, 0));
    inverseAlphaCutoff.resize((size_t)count, 0.0f);
    for (int i = 0; i < count; ++i)
        if (!SetMaterial(i, *renderer->GetMaterial(i).Dereference()))
            WarnWithContext(
                "The tree " + name +
                    " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will "
                    "not work correctly.",
                object->GetInstanceID());
    bounds = mesh.Dereference()->GetLocalAABB();
    const Vector3f c = bounds.m_Center, e = bounds.m_Extent;
    treeVisibleHeight = c.y + e.y;
    treeHeight = e.y + e.y;
    treeWidth = 1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z),
                                 std::fabs(c.z + e.z)});
    // A flat mesh would make the aspect infinite and the imposter's width rule undefined; it
    // counts as square instead.
    treeAspectRatio = treeHeight > 0.0f ? treeWidth / treeHeight : 1.0f;
    bendFactor = bend;
}

bool TreeDatabase::Prototype::SetMaterial(int index, Material& material)
{
    if (index < 0 || index >= (int)materials.size())
        return true;
    static const int color = FastPropertyName::GetID("_Color");
    static const int cutoff = FastPropertyName::GetID("_Cutoff");
    materialColors[(size_t)index] =
        material.HasProperty(color) ? material.GetColor(color) : ColorRGBAf(1, 1, 1, 1);
    float inverse = 1.0f;
    if (material.HasProperty(cutoff))
    {
        const float value = material.GetFloat(cutoff);
        // A cutoff of 0 keeps the neutral factor instead of an infinite one.
        inverse = value > 0.0f ? 0.5f / value : 1.0f;
    }
    inverseAlphaCutoff[(size_t)index] = inverse;
    for (std::vector<Material*>* list : {&materials, &imposterMaterials})
    {
        Material*& slot = (*list)[(size_t)index];
        if (slot != nullptr)
            DestroyObjectImmediate(slot);
        slot = Material::CreateMaterialCopy(material, kTreeMaterialHideFlags);
    }
    Material* imposter = imposterMaterials[(size_t)index];
    Shader* shader = imposter->GetShader();
    Shader* billboard = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboard == nullptr)
        return false;
    imposter->SetShader(billboard);
    return true;
}

size_t TreeDatabase::RemoveTreesWithInvalidPrototypes()
{
    const int count = (int)m_Prototypes.size();
    const size_t before = m_Instances.size();
    std::set<int> bad;
    for (size_t i = 0; i < m_Instances.size();)
    {
        TreeInstance& tree = m_Instances[i];
        // NaN lands on 0 with the negatives.
        for (float* v : {&tree.position.x, &tree.position.y, &tree.position.z})
            *v = !(*v >= 0.0f) ? 0.0f : std::min(*v, 1.0f);
        if (tree.index >= 0 && tree.index < count)
        {
            ++i;
            continue;
        }
        bad.insert(tree.index);
        m_Instances.erase(m_Instances.begin() + (ptrdiff_t)i);
    }
    for (int index : bad)
    {
        char text[96];
        std::snprintf(text, sizeof text, "Tree removed: invalid prototype index %d", index);
        ErrorString(text);
    }
    return before - m_Instances.size();
}

void TreeDatabase::MakeRuntimePrototypes()
{
    m_RuntimePrototypes.clear();
    m_RuntimePrototypes.resize(m_Prototypes.size());
    for (size_t i = 0; i < m_Prototypes.size(); ++i)
        m_RuntimePrototypes[i].Set(m_Prototypes[i], m_Prototypes[i].bendFactor, m_Owner);
    m_RuntimePrototypesMade = true;
}

void TreeDatabase::RefreshPrototypes()
{
    MakeRuntimePrototypes();
    if (m_Owner != nullptr)
        m_Owner->BroadcastTerrainChanged(kTerrainChangedTreePrototypes);
}

void TreeDatabase::EnsureRuntimePrototypes()
{
    if (!m_RuntimePrototypesMade)
        MakeRuntimePrototypes();
}

/*
 * Tests the state a renderer carries (sort key, property block, material slots, probe anchor,
 * batch subset) and the bounds worked out from a game object's components. A test takes a
 * renderer, changes it through setters or an animation binding and reads the result back through
 * getters. The binding tests follow one path: ParseAttribute turns a text path into a packed word,
 * Bind joins that word to a renderer in a BoundProperty, and the read and write calls work on
 * that. The order matters, since a step uses what the one before it filled in. Table-driven tests
 * name the current row with SCOPED_TRACE, so a failure points at its input.
 */
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererAnimationBinding.h"
#include "Runtime/Camera/RendererBounds.h"
#include "Runtime/Camera/RendererMaterialAnimationBinding.h"
#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Sprite.h"
#include "tests/Camera/RendererTestFixture.h"

#include <string>

namespace
{
class RendererBaseTest : public RendererTestFixture
{
  protected:
    // Two calls give two separate renderers, which the hash comparison between renderers relies
    // on.
    MeshRenderer& MakeRenderer() { return MakeComponentObject<MeshRenderer>("renderer", "MeshRenderer"); }

    // Looks the binding up in the registry by its type constant, so the tests reach it through the
    // IAnimationBinding interface and also prove that it is registered.
    IAnimationBinding& Binding(int type)
    {
        IAnimationBinding* binding = GetCustomBindingRegistry().GetBinding(type);
        EXPECT_NE(binding, nullptr);
        return *binding;
    }
};
} // namespace

// The sorting order fills the upper 16 bits of the key. The lower 16 stay 0 here because the layer
// value is 0.
TEST_F(RendererBaseTest, SortKeyHoldsOrderAndLayerValue)
{
    MeshRenderer& renderer = MakeRenderer();
    EXPECT_EQ(renderer.GetSortKey(), 0u);
    renderer.SetSortingOrder(3);
    EXPECT_EQ(renderer.GetSortKey(), 3u << 16);
    renderer.SetSortingOrder(-1);
    // A negative order is kept as 16-bit two's complement: -1 becomes 0xFFFF, which shifted up by
    // 16 gives 0xFFFF0000. The sign must not spill into the lower half.
    EXPECT_EQ(renderer.GetSortKey(), 0xFFFF0000u);
    // Without layers every name and ID is the default layer.
    renderer.SetSortingLayerName("Foreground");
    renderer.SetSortingLayerID(12345);
    EXPECT_EQ(renderer.GetSortingLayerID(), 0u);
    EXPECT_EQ(renderer.GetSortingLayerValue(), 0);
    EXPECT_EQ(renderer.GetSortKey(), 0xFFFF0000u);
}

// The renderer keeps its own copy of the block, so the caller's block may change or go out of
// scope afterwards. The hash covers the values only.
TEST_F(RendererBaseTest, PropertyBlockIsCopiedAndHashed)
{
    MeshRenderer& renderer = MakeRenderer();
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    // Having no block hashes to 0, the same result as after the block is taken away below.
    EXPECT_EQ(renderer.ComputeCustomPropertiesHash(), 0u);
    MaterialPropertyBlock block;
    block.AddFloat(7, 0.25f);
    block.AddVector(9, Vector4f(1, 2, 3, 4));
    renderer.SetPropertyBlock(&block);
    const MaterialPropertyBlock* owned = renderer.GetCustomProperties();
    ASSERT_NE(owned, nullptr);
    EXPECT_NE(owned, &block);
    // One float takes one word and one vector takes four, so 1 + 4 = 5 words.
    EXPECT_EQ(owned->GetValueWords().size(), 5u);
    const dynamic_array<uint32_t>& words = owned->GetValueWords();
    // The hash length is in bytes: 5 words * 4 = 20. The words must be hashed in the order they
    // were added, or the two results differ.
    EXPECT_EQ(renderer.GetCustomPropertiesHash(),
              ComputeMurmurHash2(words.data(), words.size() * 4, 0x9747b28cu));
    // Equal values hash equal, whatever their names.
    MaterialPropertyBlock renamed;
    renamed.AddFloat(70, 0.25f);
    renamed.AddVector(90, Vector4f(1, 2, 3, 4));
    MeshRenderer& other = MakeRenderer();
    other.SetPropertyBlock(&renamed);
    EXPECT_EQ(other.GetCustomPropertiesHash(), renderer.GetCustomPropertiesHash());
    // Passing null drops the block and resets the stored hash to 0, so no stale hash is left
    // behind.
    renderer.SetPropertyBlock(nullptr);
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    EXPECT_EQ(renderer.GetCustomPropertiesHash(), 0u);
    // With no block present this creates an empty one and keeps it on the renderer, which is why
    // the getter returns non-null afterwards.
    EXPECT_EQ(renderer.GetOrCreatePropertyBlock().GetProperties().size(), 0u);
    EXPECT_NE(renderer.GetCustomProperties(), nullptr);
}

// The parsed attribute packs three things into 32 bits: the kind in bits 30-31, the component in
// bits 28-29 and the property name hash in the low 28. For "material._Color.a" the kind is 1 and
// the component 3, so the top four bits are 0111.
TEST_F(RendererBaseTest, MaterialPropertyAttributes)
{
    struct Row
    {
        const char* attribute;
        bool reference;
        bool binds;
        uint32_t kind;
        uint32_t component;
        const char* property;
    };
    // Kind 1 goes with the r, g, b, a suffixes, kind 0 with the z suffix and kind 2 with a name
    // that has no suffix. A suffix must be exactly one known letter: "ab", "q" and an empty one
    // are refused. The prefix must match exactly too, and a reference curve never binds to a
    // material value.
    const Row rows[] = {
        {"material._Color.a", false, true, 1, 3, "_Color"},
        {"material._Color.r", false, true, 1, 0, "_Color"},
        {"material._Offset.z", false, true, 0, 2, "_Offset"},
        {"material._Shininess", false, true, 2, 0, "_Shininess"},
        {"material._Color.ab", false, false, 0, 0, nullptr},
        {"material._Color.q", false, false, 0, 0, nullptr},
        {"material._Color.", false, false, 0, 0, nullptr},
        {"materials._Color", false, false, 0, 0, nullptr},
        {"material._Color", true, false, 0, 0, nullptr},
    };
    IAnimationBinding& binding = Binding(RendererMaterialAnimationBinding::kCustomBindingType);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attribute);
        GenericBinding generic;
        ASSERT_EQ(binding.ParseAttribute(row.attribute, row.reference, generic), row.binds);
        // A refused path leaves nothing in the generic binding worth checking.
        if (!row.binds)
            continue;
        EXPECT_EQ(generic.attribute >> 30, row.kind);
        EXPECT_EQ((generic.attribute >> 28) & 3u, row.component);
        // The expected hash is not masked, so this also requires ComputePropertyNameHash to stay
        // within 28 bits.
        EXPECT_EQ(generic.attribute & 0x0FFFFFFFu, ComputePropertyNameHash(row.property));
    }
}

TEST_F(RendererBaseTest, MaterialPropertyCurvesWriteTheRenderersBlock)
{
    MeshRenderer& renderer = MakeRenderer();
    IAnimationBinding& binding = Binding(RendererMaterialAnimationBinding::kCustomBindingType);
    // Binding swaps the name hash from the parsed word for this index, so the index is needed to
    // check the bound word and to find the value in the block.
    const int colorID = FastPropertyName("_TintColor").index;
    GenericBinding generic;
    ASSERT_TRUE(binding.ParseAttribute("material._TintColor.g", false, generic));
    BoundProperty bound;
    bound.targetObject = &renderer;
    EXPECT_EQ(binding.Bind(&renderer, generic, bound), 100002);
    EXPECT_EQ(bound.customWord & 0x0FFFFFFFu, static_cast<uint32_t>(colorID));
    // The renderer has no block yet, so the first write has to create one. The curve drives only
    // component 1 (g), and the components no curve has written start at 0, giving (0, 0.75, 0, 0).
    binding.WriteFloat(bound, 0.75f);
    const float* color = renderer.GetCustomProperties()->FindVector(colorID);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(Vector4f(color[0], color[1], color[2], color[3]), Vector4f(0, 0.75f, 0, 0));
    EXPECT_FLOAT_EQ(binding.ReadFloat(bound), 0.75f);
    // The write must also refresh the stored hash. A hash still at 0 would look like a renderer
    // without a block.
    EXPECT_NE(renderer.GetCustomPropertiesHash(), 0u);

    // A float curve on the same name clashes with the stored shape: value unchanged.
    GenericBinding asFloat;
    ASSERT_TRUE(binding.ParseAttribute("material._TintColor", false, asFloat));
    BoundProperty floatBound;
    floatBound.targetObject = &renderer;
    binding.Bind(&renderer, asFloat, floatBound);
    // The capture has to exist before the write, or the message would not be caught.
    LogCapture log;
    binding.WriteFloat(floatBound, 3.0f);
    EXPECT_TRUE(log.Contains("The material property is different from already stored property."));
    // The refused write must not add a second entry under the same name either.
    EXPECT_EQ(renderer.GetCustomProperties()->GetProperties().size(), 1u);

    // A property no material or block has reads 0.
    GenericBinding unknown;
    ASSERT_TRUE(binding.ParseAttribute("material._NeverNamedAnywhere", false, unknown));
    BoundProperty unknownBound;
    unknownBound.targetObject = &renderer;
    binding.Bind(&renderer, unknown, unknownBound);
    // When the name cannot be resolved to an index, the low 28 bits are all set. The read
    // recognises this and gives 0 instead of searching for a property.
    EXPECT_EQ(unknownBound.customWord & 0x0FFFFFFFu, 0x0FFFFFFFu);
    EXPECT_EQ(binding.ReadFloat(unknownBound), 0.0f);
}

// Parsing knows nothing of the renderer, so a slot past the end still parses and binds. The range
// is enforced when the curve is read or written.
TEST_F(RendererBaseTest, MaterialSlotCurvesStayInsideTheList)
{
    MeshRenderer& renderer = MakeRenderer();
    renderer.SetMaterialCount(2);
    IAnimationBinding& binding = Binding(RendererAnimationBinding::kCustomBindingType);
    struct Row
    {
        const char* attribute;
        bool reference;
        bool binds;
        uint32_t slot;
    };
    // A slot that is not a number parses as 0, while a negative one is refused. The closing
    // bracket, the exact array name and a reference curve are all required.
    const Row rows[] = {
        {"m_Materials.Array.data[1]", true, true, 1},   {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[x]", true, true, 0},   {"m_Materials.Array.data[-5]", true, false, 0},
        {"m_Materials.Array.data[1]", false, false, 0}, {"m_Materials.Array.data[1", true, false, 0},
        {"m_Material.Array.data[1]", true, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.attribute);
        GenericBinding generic;
        ASSERT_EQ(binding.ParseAttribute(row.attribute, row.reference, generic), row.binds);
        if (!row.binds)
            continue;
        EXPECT_EQ(generic.attribute, row.slot);
        BoundProperty bound;
        bound.targetObject = &renderer;
        EXPECT_EQ(binding.Bind(&renderer, generic, bound), 21);
        // The renderer has two slots. Slot 1 takes the ID and reads back 4242; slot 2 ignores the
        // write, reads 0 and must not grow the list.
        binding.WriteReference(bound, 4242);
        const bool inside = row.slot < 2;
        EXPECT_EQ(binding.ReadReference(bound), inside ? 4242 : 0);
        EXPECT_EQ(renderer.GetMaterialCount(), 2);
        if (inside)
        {
            EXPECT_EQ(renderer.GetMaterial(static_cast<int>(row.slot)).GetInstanceID(), 4242);
        }
    }
}

// Asking for an instantiated material puts a copy owned by this renderer into the slot and returns
// it. The owner recorded on the copy is the renderer's instance ID.
TEST_F(RendererBaseTest, AnInstantiatedMaterialFillsTheSlotItNames)
{
    MeshRenderer& renderer = MakeRenderer();
    renderer.SetMaterialCount(0);
    // An empty list gets a copy of the default material in slot 0.
    Material* first = Keep(renderer.GetAndAssignInstantiatedMaterial(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwnerRenderer(), renderer.GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), first->GetInstanceID());
    // Asking again returns the same object, so repeated calls do not pile up copies.
    EXPECT_EQ(renderer.GetAndAssignInstantiatedMaterial(0), first);
    // A slot past the list grows it; the slots between stay empty.
    Material* third = Keep(renderer.GetAndAssignInstantiatedMaterial(2));
    ASSERT_NE(third, nullptr);
    // Slot 2 needs a list of three. Slot 0 keeps its material and slot 1 is filled with a null
    // reference, whose instance ID is 0.
    EXPECT_EQ(renderer.GetMaterialCount(), 3);
    EXPECT_EQ(renderer.GetMaterial(1).GetInstanceID(), 0);
    EXPECT_EQ(renderer.GetMaterial(2).GetInstanceID(), third->GetInstanceID());
}

// The first AABB argument is the centre, so without an anchor the position is (1, 2, 3). Once set,
// the anchor's world position replaces it and the bounds no longer matter.
TEST_F(RendererBaseTest, LightProbesAreSampledAtTheAnchorElseTheBoundsCentre)
{
    MeshRenderer& renderer = MakeRenderer();
    const AABB bounds(Vector3f(1, 2, 3), Vector3f(1, 1, 1));
    EXPECT_EQ(renderer.GetLightProbeInterpolationPosition(bounds), Vector3f(1, 2, 3));
    GameObject* anchor = Keep(CreateGameObjectWithComponents("anchor", {"Transform", nullptr}));
    anchor->QueryTransform()->SetPosition(Vector3f(7, 8, 9));
    renderer.SetLightProbeAnchor(PPtr<Transform>(anchor->QueryTransform()->GetInstanceID()));
    EXPECT_EQ(renderer.GetLightProbeInterpolationPosition(bounds), Vector3f(7, 8, 9));
}

// The vertices of a static batch are not in the renderer's own space, so drawing must not apply
// the renderer's transform a second time. The position (3, 4, 5) is set first so that using the
// wrong transform would show in the matrix.
TEST_F(RendererBaseTest, StaticallyBatchedRendererWithoutItsRootDrawsWithIdentity)
{
    MeshRenderer& renderer = MakeRenderer();
    renderer.GetGameObject()->QueryTransform()->SetPosition(Vector3f(3, 4, 5));
    renderer.SetSubsetIndex(0, 0);
    Transform* drawing = renderer.GetTransformForRendering();
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(drawing, renderer.GetGameObject()->QueryTransform());
    EXPECT_EQ(drawing, renderer.GetTransformForRendering());
    // The returned box is not used. The call comes before the transform info is read below.
    renderer.GetWorldAABB();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(renderer.GetTransformInfo().worldMatrix[i], Matrix4x4f::identity[i]);
    renderer.ClearSubsetIndices();
    EXPECT_EQ(renderer.GetTransformForRendering(), renderer.GetGameObject()->QueryTransform());
}

// World bounds come from a visible renderer or, failing that, from the mesh filter. The local
// bounds ignore position and scale.
TEST_F(RendererBaseTest, GameObjectBoundsFromRendererMeshOrSprite)
{
    Mesh* mesh = Keep(CreateObjectFromCode<Mesh>());
    // These points span (0, 0, 0) to (2, 2, 0), so the local box has centre (1, 1, 0) and extent
    // (1, 1, 0). With scale 2 and position (10, 0, 0) the world centre is (10 + 2, 2, 0) and the
    // extent (2, 2, 0), as the rows below expect.
    const Vector3f points[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    mesh->SetVertices(points, 3);
    const uint32_t indices[3] = {0, 1, 2};
    mesh->SetIndices(0, indices, 3, kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    Sprite* sprite = Keep(CreateObjectFromCode<Sprite>());
    sprite->SetRect(Rectf(0, 0, 100, 300));

    struct Row
    {
        const char* name;
        std::vector<const char*> components;
        bool rendererHidden;
        bool found;
        AABB world;
        AABB local;
    };
    const Row rows[] = {
        {"a mesh renderer",
         {"Transform", "MeshFilter", "MeshRenderer"},
         false,
         true,
         AABB(Vector3f(12, 2, 0), Vector3f(2, 2, 0)),
         AABB(Vector3f(1, 1, 0), Vector3f(1, 1, 0))},
        {"a disabled renderer falls back to the filter",
         {"Transform", "MeshFilter", "MeshRenderer"},
         true,
         true,
         AABB(Vector3f(12, 2, 0), Vector3f(2, 2, 0)),
         AABB(Vector3f(1, 1, 0), Vector3f(1, 1, 0))},
        {"a filter alone",
         {"Transform", "MeshFilter"},
         false,
         true,
         AABB(Vector3f(12, 2, 0), Vector3f(2, 2, 0)),
         AABB(Vector3f(1, 1, 0), Vector3f(1, 1, 0))},
        {"nothing drawn", {"Transform"}, false, false, AABB::zero, AABB::zero},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The object starts with just the Transform. The remaining components are added by name in
        // row order, so a component that needs another one must come after it.
        GameObject* gameObject =
            Keep(CreateGameObjectWithComponents("bounds", {row.components.begin()[0], nullptr}));
        for (size_t i = 1; i < row.components.size(); ++i)
        {
            std::string error;
            ASSERT_NE(AddComponentByName(*gameObject, row.components[i], error), nullptr) << error;
        }
        Transform& transform = *gameObject->QueryTransform();
        transform.SetPosition(Vector3f(10, 0, 0));
        transform.SetLocalScale(Vector3f(2, 2, 2));
        // The row without a filter gets null here and skips the mesh.
        if (MeshFilter* filter =
                static_cast<MeshFilter*>(gameObject->FindComponentOfExactClass(MeshFilter::kClassID)))
            filter->SetSharedMesh(mesh);
        if (row.rendererHidden)
            static_cast<Renderer*>(gameObject->FindComponentDerivedFrom(Renderer::kClassID))
                ->SetVisible(false);
        AABB world;
        AABB local;
        EXPECT_EQ(GetGameObjectWorldBounds(*gameObject, world), row.found);
        EXPECT_EQ(CalculateLocalBoundsForComponentFit(*gameObject, local), row.found);
        // The boxes are compared for the row that finds nothing too, so they must stay zero there.
        EXPECT_EQ(world, row.world);
        EXPECT_EQ(local, row.local);
    }

    // Sprites count for world bounds only.
    GameObject* spriteObject =
        Keep(CreateGameObjectWithComponents("sprite", {"Transform", "SpriteRenderer", nullptr}));
    SpriteRenderer& spriteRenderer =
        *static_cast<SpriteRenderer*>(spriteObject->FindComponentOfExactClass(SpriteRenderer::kClassID));
    spriteRenderer.SetSprite(PPtr<Sprite>(sprite->GetInstanceID()));
    // Hiding the renderer shows that a sprite still gives world bounds when it is not drawn.
    spriteRenderer.SetVisible(false);
    AABB bounds;
    EXPECT_TRUE(GetGameObjectWorldBounds(*spriteObject, bounds));
    // The 100 by 300 rect comes out as 1 by 3 units, so the half sizes are 0.5 and 1.5. The object
    // was not moved, which leaves the centre at the origin.
    EXPECT_EQ(bounds, AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 1.5f, 0.1f)));
    EXPECT_FALSE(CalculateLocalBoundsForComponentFit(*spriteObject, bounds));
}

// An interactive cloth simulated by the physics kit and drawn by its cloth renderer: it falls on a
// ball collider and drapes over it.
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/RenderLoopTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Each test gets its own time manager and physics manager in the manager table, and drives the
// physics by calling Simulate itself. The helpers build what a scene needs from plain arrays:
// MakeBall and MakeSquare fill them, MakeMesh turns them into a mesh, and MakeObject and AddTo
// assemble the objects that use it.
class ClothRenderingTest : public RenderLoopTest
{
  protected:
    // The base fixture comes first. The time manager is in its slot with its step set before the
    // physics manager is created and finishes loading, and the one found in the slot is remembered
    // so that TearDown can put it back.
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_Time = CreateObjectFromCode<TimeManager>();
        m_PreviousTime = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, m_Time);
        // With 0.02 s a step, the test's 100 steps make its two seconds.
        m_Time->SetFixedDeltaTime(0.02f);
        m_Physics = CreateObjectFromCode<PhysicsManager>();
        SetManagerInTable(kPhysicsManagerSlot, m_Physics);
        m_Physics->FinishLoading(0);
        m_Lit = LoadSampleShader("Lit-Diffuse.shader");
    }
    // The base fixture is torn down while both managers are still in place. Each slot is then
    // changed before its manager is destroyed, so the table is not left pointing at a dead object,
    // and the managers go in the reverse of the order they were made in.
    void TearDown() override
    {
        RenderLoopTest::TearDown();
        SetManagerInTable(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediate(m_Physics);
        SetManagerInTable(kTimeManagerSlot, m_PreviousTime);
        DestroyObjectImmediate(m_Time);
    }

    // The material itself is made with white; the two colours given come from the checker texture
    // set as its main texture.
    Material* MakeLitMaterial(const ColorRGBAf& a, const ColorRGBAf& b)
    {
        Material* material = MakeMaterial(m_Lit, ColorRGBAf(1, 1, 1, 1));
        material->SetTexture(FastPropertyName::GetID("_MainTex"), MakeCheckerTexture(a, b));
        return material;
    }
    // Positions, normals and uvs run in parallel, one entry for each vertex, and the triangles
    // index into them in threes. Everything goes into submesh 0, and the bounds are recalculated
    // once the vertices are in.
    Mesh* MakeMesh(const std::vector<Vector3f>& positions, const std::vector<Vector3f>& normals,
                   const std::vector<Vector2f>& uvs, const std::vector<uint32_t>& triangles)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        Keep(mesh);
        mesh->SetVertices(positions.data(), (uint32_t)positions.size());
        mesh->SetNormals(normals.data(), (uint32_t)normals.size());
        mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
        mesh->SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
        mesh->RecalculateBounds();
        return mesh;
    }
    // A ball of the radius, 24 slices around and 16 from pole to pole, facing out.
    Mesh* MakeBall(float radius)
    {
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        const int slices = 24, stacks = 16;
        // Each row has slices + 1 vertices, so the first and last columns share positions but not
        // their u, 0 against 4. Without the doubled column the last quads would run the texture
        // backwards to 0. In all 17 x 25 = 425 vertices.
        for (int j = 0; j <= stacks; ++j)
            for (int i = 0; i <= slices; ++i)
            {
                // theta goes from 0 at the top pole to pi at the bottom one, and phi once around.
                // For j = 8, i = 6 both are a quarter turn from their start, which gives n = (0,
                // 0, 1).
                const float theta = 3.14159265f * j / stacks, phi = 2.0f * 3.14159265f * i / slices;
                const Vector3f n(std::sin(theta) * std::cos(phi), std::cos(theta),
                                 std::sin(theta) * std::sin(phi));
                positions.push_back(n * radius);
                normals.push_back(n);
                uvs.push_back(Vector2f((float)i / slices * 4.0f, (float)j / stacks * 2.0f));
            }
        for (int j = 0; j < stacks; ++j)
            for (int i = 0; i < slices; ++i)
            {
                // below is the same slice one row nearer the bottom pole. For j = 1, i = 2, a is
                // 27 and below 52, giving triangles 27, 28, 52 and 28, 53, 52. This winding agrees
                // with the outward normals; swapping two indices would turn the face inside out.
                const uint32_t a = (uint32_t)(j * (slices + 1) + i), below = a + (uint32_t)slices + 1;
                triangles.insert(triangles.end(), {a, a + 1, below, a + 1, below + 1, below});
            }
        return MakeMesh(positions, normals, uvs, triangles);
    }
    // A square of the side in the x-z plane round the origin, cells x cells quads, facing up.
    Mesh* MakeSquare(float side, int cells)
    {
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        for (int z = 0; z <= cells; ++z)
            for (int x = 0; x <= cells; ++x)
            {
                // The fractions run from -0.5 to 0.5, so the square is centred. With a side of 1.8
                // and 20 cells the vertices are 0.09 apart, and the one at x = 10, z = 10, index
                // 10 * 21 + 10 = 220, sits at the origin.
                positions.push_back(
                    Vector3f(side * ((float)x / cells - 0.5f), 0, side * ((float)z / cells - 0.5f)));
                normals.push_back(Vector3f(0, 1, 0));
                uvs.push_back(Vector2f((float)x / cells * 1.5f, (float)z / cells * 1.5f));
            }
        for (int z = 0; z < cells; ++z)
            for (int x = 0; x < cells; ++x)
            {
                // up is the same column one row further along z. With 20 cells the first quad
                // becomes 0, 21, 1 and 1, 21, 22, wound to agree with the upward normals.
                const uint32_t i = (uint32_t)(z * (cells + 1) + x), up = i + (uint32_t)cells + 1;
                triangles.insert(triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
            }
        return MakeMesh(positions, normals, uvs, triangles);
    }
    GameObject* MakeObject(const char* name, const Vector3f& position)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        Keep(gameObject);
        gameObject->QueryTransform()->SetPosition(position);
        return gameObject;
    }
    // The component is looked up by T's own class name, which is what makes the static_cast to T
    // valid. A failure is recorded with its error text and null is returned; a fatal ASSERT cannot
    // be used in a function that returns a value.
    template <class T> T* AddTo(GameObject* gameObject)
    {
        std::string error;
        Component* component = AddComponentByName(*gameObject, T::GetClassStringStatic(), error);
        EXPECT_NE(component, nullptr) << error;
        return static_cast<T*>(component);
    }
    // Fixed steps of the physics, each after the cloth's own fixed step.
    void Simulate(InteractiveCloth& cloth, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            cloth.FixedUpdate();
            m_Physics->FixedUpdate();
        }
    }

    TimeManager* m_Time = nullptr;
    // The manager that held the time slot before SetUp, kept just to be restored and not destroyed
    // here.
    GameManager* m_PreviousTime = nullptr;
    PhysicsManager* m_Physics = nullptr;
    Shader* m_Lit = nullptr;
};
} // namespace

// A 1.8 m square of 20 x 20 quads dropped on a ball 0.6 m in radius: after two seconds its middle
// lies on the top of the ball, its sides reach down to the ball's widest and its corners hang in
// folds below it.
TEST_F(ClothRenderingTest, AClothDrapesOverABall)
{
    GameObject* ball = MakeObject("Ball", Vector3f(0, 0, 0));
    // The collider has the same radius as the drawn ball, so the cloth rests on the surface that
    // is seen.
    AddTo<SphereCollider>(ball)->SetRadius(0.6f);
    AddTo<MeshFilter>(ball)->SetSharedMesh(MakeBall(0.6f));
    MeshRenderer* ballRenderer = AddTo<MeshRenderer>(ball);
    ballRenderer->SetMaterialCount(1);
    ballRenderer->SetMaterial(
        PPtr<Material>(MakeLitMaterial(ColorRGBAf(0.75f, 0.75f, 0.7f, 1), ColorRGBAf(0.55f, 0.55f, 0.5f, 1))),
        0);

    // The sheet starts 0.9 above the ball's centre, which is 0.3 above its top.
    GameObject* sheet = MakeObject("Sheet", Vector3f(0, 0.9f, 0));
    InteractiveCloth* cloth = AddTo<InteractiveCloth>(sheet);
    cloth->SetMesh(MakeSquare(1.8f, 20));
    // The thickness accounts for the height checked after the fall: 0.6 of radius plus 0.03 is
    // 0.63.
    cloth->SetThickness(0.03f);
    cloth->SetBendingStiffness(0.5f);
    cloth->SetDamping(0.05f);
    ClothRenderer* renderer = AddTo<ClothRenderer>(sheet);
    // No frame is rendered during the simulated steps, so a cloth that pauses while unseen could
    // stay where it started.
    renderer->SetPauseWhenNotVisible(false);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(
        PPtr<Material>(MakeLitMaterial(ColorRGBAf(0.85f, 0.3f, 0.2f, 1), ColorRGBAf(0.95f, 0.85f, 0.6f, 1))),
        0);
    // The mesh and the cloth's settings are all given before the cloth is created from them.
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);

    MakeCamera("Camera", Vector3f(0, 1.1f, -2.6f), Vector3f(0, -0.05f, 0));
    AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f), ColorRGBAf(1, 0.95f, 0.85f, 1));
    Simulate(*cloth, 100);
    // The middle particle lies a thickness over the top of the ball.
    EXPECT_NEAR(cloth->GetSimulationPositions()[10 * 21 + 10].y, 0.63f, 0.01f);
    // The frame is drawn once, after the last step. Its picture depends on the meshes, materials,
    // camera, light and number of steps above, so changing one of them can change the golden image
    // too.
    RenderFrame();
    ExpectFrameMatchesGolden("cloth-draped-over-ball");
}

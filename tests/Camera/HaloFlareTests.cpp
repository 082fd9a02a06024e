/*
 * Tests halos and lens flares without comparing images: the records their managers keep, the
 * vertices they build, and how brightness changes over time. Lights feed the halo manager through
 * a slot in the manager table, while flares go through a global flare manager that holds a
 * brightness for each camera and flare. The fixture therefore clears the flare manager and resets
 * the table slots and the physics interface around each test. Vertex builders are called as static
 * functions with hand-made input, so the expected positions can be worked out on paper.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/LightTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class HaloFlareTest : public LightTestScene
{
  protected:
    void SetUp() override
    {
        LightTestScene::SetUp();
        // A square window gives the 90 degree camera an equal view both ways: at depth 10 it sees
        // from -10 to 10.
        GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
        GetFlareManager().Clear();
    }
    void TearDown() override
    {
        // Slots and the physics pointer are global. They are emptied before the base class cleans
        // up, so that neither this cleanup nor the next test meets objects of this one.
        SetManagerInTable(kHaloManagerSlot, nullptr);
        SetManagerInTable(kRenderSettingsSlot, nullptr);
        SetIPhysics(nullptr);
        LightTestScene::TearDown();
        GetFlareManager().Clear();
        ResetRenderManager();
    }

    // Each call puts a new manager in the slot. The earlier one stays alive but lights no longer
    // reach it, which is how a test plays a change of level.
    HaloManager& MakeHaloManager()
    {
        HaloManager* halos = CreateObjectFromCode<HaloManager>();
        Keep(halos);
        SetManagerInTable(kHaloManagerSlot, halos);
        return *halos;
    }

    // At the origin looking down +Z, 90 degrees.
    Camera& MakeCamera(bool flareLayer)
    {
        // The component list ends with nullptr. With a FlareLayer the camera is registered with
        // the flare manager without a call to AddCamera.
        GameObject* gameObject =
            flareLayer
                ? CreateGameObjectWithComponents("camera", {"Transform", "Camera", "FlareLayer", nullptr})
                : CreateGameObjectWithComponents("camera", {"Transform", "Camera", nullptr});
        Keep(gameObject);
        Camera& camera = *static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID));
        camera.SetFov(90.0f);
        return camera;
    }

    // The 64 x 64 texture makes half a texel 0.5 / 64. Callers that build vertices or ask for
    // image rectangles call RefreshHalfTexel first.
    Flare& MakeFlare(int layout)
    {
        Flare* flare = CreateObjectFromCode<Flare>();
        Keep(flare);
        flare->Reset();
        flare->SetTextureLayout(layout);
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Keep(texture);
        EXPECT_TRUE(texture->InitTexture(64, 64, kTexFormatRGBA32, 0, 1));
        flare->SetTexture(texture);
        return *flare;
    }
};

// Physics in which a collider covers every flare.
class CoveringPhysics final : public IPhysics
{
  public:
    // Ignores the ray, so a flare counts as covered wherever it is.
    bool RaycastTest(const Vector3f&, const Vector3f&, float, uint32_t) override { return true; }
};
CoveringPhysics s_CoveringPhysics;
} // namespace

TEST_F(HaloFlareTest, HaloRecordsKeepTheirOrderAndHandlesNeverRepeat)
{
    HaloManager& halos = MakeHaloManager();
    const int a = halos.AddHalo();
    const int b = halos.AddHalo();
    const int c = halos.AddHalo();
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, b + 1);
    // Refers into the manager's list, so it is read before any record is removed.
    const Halo& fresh = halos.GetHalos()[0];
    EXPECT_EQ(1.0f, fresh.size);
    EXPECT_EQ(255, fresh.color.a);
    EXPECT_EQ(1u, fresh.layerMask);
    // Handles are not indices: with b gone, c sits at index 1 and keeps its handle.
    halos.RemoveHalo(b);
    ASSERT_EQ(2u, halos.GetHalos().size());
    EXPECT_EQ(a, halos.GetHalos()[0].handle);
    EXPECT_EQ(c, halos.GetHalos()[1].handle);
    halos.RemoveHalo(c);
    // No record has this handle, and removing it must do no harm.
    halos.RemoveHalo(12345);
    // A removed handle is never given out again, so a light holding it cannot reach another's.
    EXPECT_GT(halos.AddHalo(), c);
}

TEST_F(HaloFlareTest, HaloStripFadesNearTheCamera)
{
    struct Row
    {
        const char* name;
        float depth; // in halo sizes in front of the camera
        // The halo is on mask 1, so ~1u clears exactly the bit it needs.
        uint32_t cameraMask;
        int expectedHalos;
        // The faded colour is fixed-point: 200 x 129 >> 8 = 100, about half, for a halo midway
        // through the fade range.
        int expectedRed;
    };
    const Row rows[] = {
        {"far: full colour", 2.0f, ~0u, 1, 200},
        {"between one and two sizes: faded", 1.5f, ~0u, 1, (200 * 129) >> 8},
        {"closer than its size: not drawn", 0.9f, ~0u, 0, 0},
        {"layer not in the camera's mask", 3.0f, ~1u, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Halo halo;
        halo.size = 2.0f;
        // The camera looks along -z in view space; the identity view puts the halo there.
        halo.position = Vector3f(1.0f, 2.0f, -row.depth * halo.size);
        halo.color = ColorRGBA32(200, 100, 50, 250);
        halo.layerMask = 1;
        HaloVertex vertices[kVerticesPerHalo];
        // Returns the number of halos written, not of vertices. A skipped halo adds nothing, which
        // leaves the array unset and is why the checks below stop at 0.
        const int count =
            HaloManager::BuildHaloVertices(&halo, 1, Matrix4x4f::identity, row.cameraMask, vertices);
        ASSERT_EQ(row.expectedHalos, count);
        if (count == 0)
            continue;
        EXPECT_EQ(row.expectedRed, vertices[0].color.r);
        // Centre raised a third of the size towards the camera; the strip starts and ends on it.
        EXPECT_EQ(Vector3f(1.0f, 2.0f, halo.position.z + 2.0f / 3.0f), vertices[0].position);
        EXPECT_EQ(vertices[0].position, vertices[1].position);
        EXPECT_EQ(vertices[0].position, vertices[20].position);
        // One full size to the left: 1 - 2 = -1. Its texture coordinate lies in the middle of the
        // left edge.
        EXPECT_EQ(Vector3f(-1.0f, 2.0f, halo.position.z), vertices[2].position);
        EXPECT_EQ(0.0f, vertices[2].uv[0]);
        EXPECT_EQ(0.5f, vertices[2].uv[1]);
        // The corner: one size left and one size down, from (1, 2) to (-1, 0).
        EXPECT_EQ(Vector3f(-1.0f, 0.0f, halo.position.z), vertices[4].position);
        // The outline ends on the vertex it began with, which closes the ring.
        EXPECT_EQ(vertices[2].position, vertices[18].position);
    }
}

TEST_F(HaloFlareTest, LightsKeepTheirHaloInStep)
{
    RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
    Keep(settings);
    settings->Reset();
    settings->SetHaloStrength(0.5f);
    // Settings and manager have to be in their slots before the light turns its halo on, since the
    // light takes the strength from one and adds its record to the other.
    SetManagerInTable(kRenderSettingsSlot, settings);
    HaloManager& halos = MakeHaloManager();
    Light& light = MakeLight(kLightPoint, Vector3f(1, 2, 3), Vector3f(0, 0, 0), 1.0f);
    light.SetColor(ColorRGBAf(1.0f, 0.5f, 0.0f, 0.8f));
    light.GetGameObject()->SetLayer(4);
    light.SetDrawHalo(true);
    ASSERT_EQ(1u, halos.GetHalos().size());
    // Follows the record in the list and is not used once the light is disabled, because that
    // removes the record.
    const Halo& halo = halos.GetHalos()[0];
    EXPECT_EQ(Vector3f(1, 2, 3), halo.position);
    // The colour takes the alpha twice: 0.5 x 1 x 0.8 scales every channel.
    EXPECT_EQ(ColorRGBA32(ColorRGBAf(0.4f, 0.2f, 0.0f, 0.32f)), halo.color);
    // Size is strength times range: 5 here, and 0.5 x 4 = 2 after the range is changed below.
    EXPECT_EQ(5.0f, halo.size);
    EXPECT_EQ(1u << 4, halo.layerMask);
    light.SetEnabled(false);
    EXPECT_TRUE(halos.GetHalos().empty());

    // A new level's manager: the light's old handle means nothing there, so it adds a new halo.
    light.SetEnabled(true);
    // Replaces the manager while the light still holds a handle from the old one. Nothing is added
    // until the light next updates, here through SetRange.
    HaloManager& next = MakeHaloManager();
    light.SetRange(4.0f);
    ASSERT_EQ(1u, next.GetHalos().size());
    EXPECT_EQ(2.0f, next.GetHalos()[0].size);
}

TEST_F(HaloFlareTest, FlareSlotsAndCameraBrightness)
{
    FlareManager& flares = GetFlareManager();
    Camera& camera = MakeCamera(true);
    ASSERT_TRUE(flares.HasCamera(camera.GetInstanceID()));
    const int a = flares.AddFlare();
    const int b = flares.AddFlare();
    // The first slot is 0 because SetUp cleared the manager.
    EXPECT_EQ(0, a);
    EXPECT_EQ(1, b);
    EXPECT_EQ(0.0f, flares.GetBrightness(camera.GetInstanceID(), b));
    flares.RemoveFlare(a);
    // Unlike a halo handle, a freed flare slot is given out again.
    EXPECT_EQ(a, flares.AddFlare());

    Flare& flare = MakeFlare(0);
    struct Row
    {
        const char* name;
        Vector3f position;
        uint32_t layerMask;
        bool hit;
        float expectedAfterOne, expectedAfterTwo; // after 0.25 s and 0.5 s at fade speed 2
    };
    // Brightness grows by time x speed: 0.25 x 2 = 0.5 per step, reaching 1 after two. The last
    // row lies outside the view because at depth 10 the edge is at x = 10.
    const Row rows[] = {
        {"in view, nothing covers it: fades in", Vector3f(0, 0, 10), 1, false, 0.5f, 1.0f},
        {"covered by a collider: stays dark", Vector3f(0, 0, 10), 1, true, 0.0f, 0.0f},
        {"a light on layer 1 never brightens", Vector3f(0, 0, 10), 2, false, 0.0f, 0.0f},
        {"behind the far plane", Vector3f(0, 0, 5000), 1, false, 0.0f, 0.0f},
        {"outside the viewport", Vector3f(100, 0, 10), 1, false, 0.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // With no physics interface nothing can cover a flare, so null stands for a clear view.
        SetIPhysics(row.hit ? &s_CoveringPhysics : nullptr);
        flares.UpdateFlare(a, &flare, row.position, false, 1.0f, ColorRGBAf(1, 1, 1, 1), 2.0f, row.layerMask,
                           6u);
        // Puts the camera's brightness back to zero. Otherwise the covered row would begin at the
        // 1 that the first row reached and fade from there.
        flares.AddCamera(camera.GetInstanceID());
        flares.UpdateVisibility(camera, 0.25f);
        EXPECT_NEAR(row.expectedAfterOne, flares.GetBrightness(camera.GetInstanceID(), a), 1e-6f);
        flares.UpdateVisibility(camera, 0.25f);
        EXPECT_NEAR(row.expectedAfterTwo, flares.GetBrightness(camera.GetInstanceID(), a), 1e-6f);
    }
    // Fading out takes twice as long as fading in.
    SetIPhysics(nullptr);
    flares.UpdateFlare(a, &flare, Vector3f(0, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 2.0f, 1, 6u);
    flares.AddCamera(camera.GetInstanceID());
    flares.UpdateVisibility(camera, 0.5f);
    // Moves the flare out of view and leaves its brightness alone. Half a second at speed 2
    // brought it to 1, and the next half second, at half that rate, takes off 0.5.
    flares.UpdateFlare(a, &flare, Vector3f(100, 0, 10), false, 1.0f, ColorRGBAf(1, 1, 1, 1), 2.0f, 1, 6u);
    flares.UpdateVisibility(camera, 0.5f);
    EXPECT_NEAR(0.5f, flares.GetBrightness(camera.GetInstanceID(), a), 1e-6f);

    // A flare layer that goes away takes its camera's entry with it.
    static_cast<Behaviour*>(camera.GetGameObject()->FindComponentOfExactClass(FlareLayer::kClassID))
        ->SetEnabled(false);
    EXPECT_FALSE(flares.HasCamera(camera.GetInstanceID()));
}

TEST_F(HaloFlareTest, FlareElementsAlongTheLine)
{
    Flare& flare = MakeFlare(2);
    // The inset is stored in the flare, so it has to be refreshed after the texture is set and
    // before vertices are built.
    flare.RefreshHalfTexel();
    FlareElement element;
    element.m_Size = 10.0f;
    element.m_Zoom = false;
    element.m_UseLightColor = false;
    element.m_Fade = false;
    element.m_Color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    struct Row
    {
        const char* name;
        float position;
        Vector3f light;
        Vector3f expectedCentre;
    };
    // The centre is the light's x and y times (1 - position), at the light's depth. Position 2
    // gives a factor of -1 and turns (2, 1) into (-2, -1).
    const Row rows[] = {
        {"at the light", 0.0f, Vector3f(2, 1, -5), Vector3f(2, 1, -5)},
        {"at the screen centre", 1.0f, Vector3f(2, 1, -5), Vector3f(0, 0, -5)},
        {"mirrored through the centre", 2.0f, Vector3f(2, 1, -5), Vector3f(-2, -1, -5)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        element.m_Position = row.position;
        flare.SetElements({element});
        FlareVertex vertices[4];
        ASSERT_EQ(4, FlareManager::BuildFlareVertices(flare, row.light, 0.5f, ColorRGBAf(1, 1, 1, 1), 0.0f,
                                                      vertices));
        // Vertices 0 and 2 are opposite corners, so their average is the centre.
        Vector3f centre = (vertices[0].position + vertices[2].position) * 0.5f;
        EXPECT_NEAR(row.expectedCentre.x, centre.x, 1e-5f);
        EXPECT_NEAR(row.expectedCentre.y, centre.y, 1e-5f);
        // Half size: size x depth x 0.01 = 10 x -5 x 0.01; the first corner is centre - that.
        EXPECT_NEAR(0.5f, vertices[0].position.x - centre.x, 1e-5f);
        // A non-light-colour element dims with the intensity even without its fade flag; colours
        // are truncated.
        EXPECT_EQ(127, vertices[0].color.r);
        // Green is 0.5 x 0.5 x 255 = 63.75, cut to 63. Rounding would give 64.
        EXPECT_EQ(63, vertices[0].color.g);
        // Layout 2, image 0: the whole texture inset by half a texel.
        const float half = 0.5f / 64.0f;
        EXPECT_NEAR(1.0f - half, vertices[0].uv[0], 1e-6f);
        EXPECT_NEAR(1.0f - half, vertices[0].uv[1], 1e-6f);
        EXPECT_NEAR(half, vertices[2].uv[0], 1e-6f);
        EXPECT_NEAR(half, vertices[2].uv[1], 1e-6f);
    }

    // At the exact centre a rotating element turns as if the direction were (1, 0).
    element.m_Position = 0.0f;
    // A light on the view axis leaves no direction to turn by, so this checks the fallback.
    element.m_Rotate = true;
    flare.SetElements({element});
    FlareVertex vertices[4];
    FlareManager::BuildFlareVertices(flare, Vector3f(0, 0, -10), 1.0f, ColorRGBAf(1, 1, 1, 1), 0.0f,
                                     vertices);
    // The half size is -1. The turned corner lands on the x axis, about 1.4 half sizes out, as a
    // square's corner is: x = 1.4 and y = 0.
    const float h = 10.0f * -10.0f * 0.01f;
    EXPECT_NEAR(-1.4f * h, vertices[0].position.x, 1e-5f);
    EXPECT_NEAR(0.0f, vertices[0].position.y, 1e-5f);
}

TEST_F(HaloFlareTest, FlareLayoutImages)
{
    struct Row
    {
        const char* name;
        int layout;
        unsigned int image;
        Rectf expected; // before the half-texel inset
    };
    // In the even grids the column is image % columns and the row image / columns. Image 6 of the
    // 4 x 4 layout is column 2, row 1, which gives (0.5, 0.25). The first two layouts mix image
    // sizes, so each has one large and one smaller image checked.
    const Row rows[] = {
        {"layout 0, image 0", 0, 0, Rectf(0, 0, 1, 0.5f)},
        {"layout 0, image 4", 0, 4, Rectf(0.5f, 0.75f, 0.5f, 0.25f)},
        {"layout 1, image 2", 1, 2, Rectf(0, 0.75f, 0.5f, 0.25f)},
        {"layout 1, image 5", 1, 5, Rectf(0.5f, 0.625f, 0.25f, 0.125f)},
        {"layout 3 (2 x 2), image 3", 3, 3, Rectf(0.5f, 0.5f, 0.5f, 0.5f)},
        {"layout 5 (4 x 4), image 6", 5, 6, Rectf(0.5f, 0.25f, 0.25f, 0.25f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Flare& flare = MakeFlare(row.layout);
        flare.SetTexture(nullptr); // no inset without a texture
        // Needed after the texture is taken away, or the inset from an earlier refresh could
        // remain in the rectangle.
        flare.RefreshHalfTexel();
        const Rectf rect = flare.GetImageRect(row.image);
        EXPECT_NEAR(row.expected.x, rect.x, 1e-6f);
        EXPECT_NEAR(row.expected.y, rect.y, 1e-6f);
        EXPECT_NEAR(row.expected.width, rect.width, 1e-6f);
        EXPECT_NEAR(row.expected.height, rect.height, 1e-6f);
    }
}

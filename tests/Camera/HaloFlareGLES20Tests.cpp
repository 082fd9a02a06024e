/*
 * Renders halos and a lens flare with the OpenGL ES 2.0 device and compares each frame with a
 * stored golden image. The fixture registers the hidden shaders by name, installs render settings
 * and a camera, and clears the frame. Each test then paints its own texture by formula, fills the
 * halo or flare manager and draws with it directly, without a full camera render. Objects are
 * recorded by instance ID as they are made, and TearDown destroys them in reverse order.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Halos and flares drawn by the OpenGL ES 2.0 device on Mesa, with the sample bundle's hidden
// shaders found through a script mapper. Frames: 64 x 64, black, a camera at the origin looking
// down +Z.
class HaloFlareGoldenTest : public GLES20DeviceTest
{
  protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so without this check the
        // code below would go on without a working device.
        if (HasFatalFailure())
            return;
        GetRenderManager().SetWindowRect(Rectf(0, 0, kGoldenFrameSize, kGoldenFrameSize));
        m_Mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
        SetManagerInTable(kScriptMapperSlot, m_Mapper);
        const char* const shaders[2][2] = {{"Internal-Halo.shader", "Hidden/Internal-Halo"},
                                           {"Internal-Flare.shader", "Hidden/Internal-Flare"}};
        // Loads each shader's source and files it under the hidden name that lookups ask for. A
        // missing file ends SetUp here, and gtest still runs TearDown, which is why TearDown copes
        // with members that are still null.
        for (const auto& entry : shaders)
        {
            std::string text;
            ASSERT_TRUE(ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, entry[0]), text)) << entry[0];
            Shader* shader = Keep(CreateObjectFromCode<Shader>(MemoryLabel::Shader));
            shader->SetScriptDefault(text);
            m_Mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = entry[1];
        }
        // The names were written straight into the map, so the index has to be rebuilt before a
        // shader can be found by name.
        m_Mapper->GetShaders().RebuildNameIndex();
        m_Settings = Keep(CreateObjectFromCode<RenderSettings>());
        m_Settings->Reset();
        SetManagerInTable(kRenderSettingsSlot, m_Settings);
        GameObject* cameraObject =
            Keep(CreateGameObjectWithComponents("camera", {"Transform", "Camera", "FlareLayer", nullptr}));
        m_Camera = static_cast<Camera*>(cameraObject->FindComponentOfExactClass(Camera::kClassID));
        m_Camera->SetFov(60.0f);
        // Clear also drops a camera that its FlareLayer has registered, so the camera is added
        // again afterwards.
        GetFlareManager().Clear();
        GetFlareManager().AddCamera(m_Camera->GetInstanceID());

        const float black[4] = {0, 0, 0, 0};
        Device().Clear(7, black, 1.0f, 0);
        // The managers are called directly in these tests, so the camera's matrices are handed to
        // the device by hand.
        Device().SetProjectionMatrix(m_Camera->GetProjectionMatrix());
        Device().SetViewMatrix(m_Camera->GetWorldToCameraMatrix());
    }

    void TearDown() override
    {
        GetFlareManager().Clear();
        // The table slots are emptied before the objects go, so that none is left pointing at a
        // destroyed settings object or mapper.
        SetManagerInTable(kRenderSettingsSlot, nullptr);
        SetManagerInTable(kScriptMapperSlot, nullptr);
        // Newest first, so an object goes before the ones made earlier that it may use. An ID that
        // no longer leads to an object is skipped.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObjectImmediate(object);
        m_Objects.clear();
        if (m_Mapper)
            DestroyObjectImmediate(m_Mapper);
        m_Mapper = nullptr;
        ResetRenderManager();
        GLES20DeviceTest::TearDown();
    }

    // Records the object for TearDown and returns it, so that creation can be wrapped in place.
    // The mapper is not kept this way and is destroyed after everything else.
    template <class T> T* Keep(T* object)
    {
        m_Objects.push_back(object->GetInstanceID());
        return object;
    }

    // RGBA, each texel from its coordinates in 0..1.
    template <class F> Texture2D* MakeTexture(int size, F texel)
    {
        Texture2D* texture = Keep(CreateObjectFromCode<Texture2D>());
        EXPECT_TRUE(texture->InitTexture(size, size, kTexFormatRGBA32, 0, 1));
        uint8_t* pixels = texture->GetRawImageData();
        // Coordinates are taken at texel centres: with size 32 the first is 0.5 / 32 = 0.015625.
        // Rows are tightly packed at 4 bytes a texel.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                texel((x + 0.5f) / size, (y + 0.5f) / size, pixels + (y * size + x) * 4);
        // Must follow the loop, since the pixels were written behind the texture's back through
        // its raw data.
        texture->Apply(false, false);
        return texture;
    }

    // Clamps first, so a value out of range cannot wrap around, then rounds to nearest: 0.5
    // becomes 128.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    Camera* m_Camera = nullptr;
    std::vector<int32_t> m_Objects;
};
} // namespace

// Three halos: a large orange one, a small blue one and a green one close enough to fade.
TEST_F(HaloFlareGoldenTest, Halos)
{
    Texture2D* falloff = MakeTexture(32,
                                     [](float u, float v, uint8_t* out)
                                     {
                                         const float r =
                                             std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
                                         // Falls from 1 in the middle to 0 at the edge, and max
                                         // keeps the corners at 0. Squaring it softens the rim: at
                                         // r = 0.25, a is 0.5 and the stored alpha 64.
                                         const float a = std::max(0.0f, 1.0f - 2.0f * r);
                                         out[0] = out[1] = out[2] = 255;
                                         out[3] = ToByte(a * a);
                                     });
    m_Settings->SetHaloTexture(falloff);
    HaloManager* halos = Keep(CreateObjectFromCode<HaloManager>());
    struct Placed
    {
        Vector3f position;
        ColorRGBA32 color;
        float size;
    };
    // The first two lie 4 and 6 sizes away and keep their full colour. The green one, at 1.5
    // sizes, falls in the range between one and two sizes where a halo fades.
    const Placed placed[] = {
        {Vector3f(0.6f, 0.3f, 8.0f), ColorRGBA32(255, 160, 40, 255), 2.0f},
        {Vector3f(-1.8f, -0.8f, 6.0f), ColorRGBA32(60, 120, 255, 255), 1.0f},
        {Vector3f(-0.4f, 0.9f, 1.5f), ColorRGBA32(80, 255, 80, 255), 1.0f},
    };
    for (const Placed& halo : placed)
        halos->UpdateHalo(halos->AddHalo(), halo.position, halo.color, halo.size, 1);
    CullingOutput output;
    halos->Render(*m_Camera, output);
    ExpectFrameMatchesGolden("halos");
}

// A flare of four elements cut from a 2 x 2 layout, along the line from the light through the
// screen centre.
TEST_F(HaloFlareGoldenTest, Flare)
{
    Texture2D* texture =
        MakeTexture(64,
                    [](float u, float v, uint8_t* out)
                    {
                        // Each quadrant a soft disc: white, ring, square glow, star.
                        const float cu = std::fmod(u, 0.5f) * 2.0f - 0.5f;
                        // Maps each half of the texture to -0.5..0.5 around its own middle: 0.75
                        // gives 0.25 x 2 - 0.5 = 0. The doubled r is then 1 where the disc touches
                        // the quadrant's edge.
                        const float cv = std::fmod(v, 0.5f) * 2.0f - 0.5f;
                        const float r = std::sqrt(cu * cu + cv * cv) * 2.0f;
                        // Counts from the half with the larger v: 0 and 1 lie there, 2 and 3 in
                        // the half with the smaller v.
                        const int quadrant = (u >= 0.5f ? 1 : 0) + (v >= 0.5f ? 0 : 2);
                        float value = 0.0f;
                        // The ring peaks at r = 0.7 and is gone 0.2 to either side. The star is
                        // bright along both axes, reaches zero 0.125 away from them, and is cut to
                        // a disc by the second factor.
                        if (quadrant == 0)
                            value = std::max(0.0f, 1.0f - r);
                        else if (quadrant == 1)
                            value = std::max(0.0f, 1.0f - std::fabs(r - 0.7f) * 5.0f);
                        else if (quadrant == 2)
                            value = std::max(0.0f, 1.0f - std::max(std::fabs(cu), std::fabs(cv)) * 2.0f);
                        else
                            value = std::max(0.0f, 1.0f - std::min(std::fabs(cu), std::fabs(cv)) * 8.0f) *
                                    std::max(0.0f, 1.0f - r);
                        out[0] = out[1] = out[2] = ToByte(value);
                        out[3] = 255;
                    });
    Flare* flare = Keep(CreateObjectFromCode<Flare>());
    flare->Reset();
    flare->SetTextureLayout(3);
    flare->SetTexture(texture);
    std::vector<FlareElement> elements(4);
    // Position 0 is at the light and 1 at the screen centre, so the last two elements land on the
    // far side.
    const float positions[4] = {0.0f, 0.6f, 1.2f, 1.7f};
    const float sizes[4] = {30.0f, 12.0f, 8.0f, 18.0f};
    const ColorRGBAf colors[4] = {ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 0.5f, 0.2f, 1),
                                  ColorRGBAf(0.3f, 1, 0.4f, 1), ColorRGBAf(0.4f, 0.5f, 1, 1)};
    for (int i = 0; i < 4; ++i)
    {
        elements[i].m_ImageIndex = static_cast<unsigned int>(i);
        elements[i].m_Position = positions[i];
        elements[i].m_Size = sizes[i];
        elements[i].m_Color = colors[i];
        // Only the last element turns with the line, which puts both kinds in one image.
        elements[i].m_Rotate = i == 3;
    }
    flare->SetElements(elements);
    FlareManager& flares = GetFlareManager();
    const int handle = flares.AddFlare();
    // Adding the camera again starts its brightness over from dark.
    flares.AddCamera(m_Camera->GetInstanceID());
    flares.UpdateFlare(handle, flare, Vector3f(2.0f, 1.2f, 10.0f), false, 1.0f, ColorRGBAf(1, 0.9f, 0.7f, 1),
                       3.0f, 1, 6u);
    // One second at fade speed 3: fully bright.
    flares.RenderFlares(*m_Camera, 1.0f);
    // One second at speed 3 would give 3, so this also checks that brightness stops at 1.
    EXPECT_EQ(1.0f, flares.GetBrightness(m_Camera->GetInstanceID(), handle));
    ExpectFrameMatchesGolden("flare");
}

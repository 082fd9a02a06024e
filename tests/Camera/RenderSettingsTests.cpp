#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/LightTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class RenderSettingsTest : public LightTestScene
{
  protected:
    void SetUp() override
    {
        LightTestScene::SetUp();
        m_Settings = CreateObjectFromCode<RenderSettings>();
        m_Settings->Reset();
        Keep(m_Settings);
        SetManagerInTable(kRenderSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        SetManagerInTable(kRenderSettingsSlot, nullptr);
        LightTestScene::TearDown();
    }

    Vector4f BuiltinVector(const char* name)
    {
        int index = -1;
        EXPECT_TRUE(IsBuiltinVectorParamName(name, &index));
        return m_Device->GetBuiltinParamValues().GetVectorParam(index);
    }

    RenderSettings* m_Settings = nullptr;
};

class LightmapSettingsTest : public LightTestScene
{
  protected:
    LightmapSettings& MakeSettings(int lightmapCount, int mode)
    {
        LightmapSettings* settings = CreateObjectFromCode<LightmapSettings>();
        Keep(settings);
        settings->SetLightmapsMode(mode);
        std::vector<LightmapData> lightmaps(lightmapCount);
        for (LightmapData& data : lightmaps)
            data.m_Lightmap = m_Lightmap;
        settings->SetLightmaps(lightmaps);
        return *settings;
    }

    void SetUp() override
    {
        LightTestScene::SetUp();
        m_Lightmap = CreateObjectFromCode<Texture2D>();
        Keep(m_Lightmap);
        ASSERT_TRUE(m_Lightmap->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    }

    bool KeywordOn(const char* name)
    {
        return GetActiveShaderKeywords().IsEnabled(ShaderKeywordFromName(name));
    }

    Texture2D* m_Lightmap = nullptr;
};
} // namespace

TEST_F(RenderSettingsTest, FogVectorsAndMode)
{
    struct Row
    {
        const char* name;
        bool fog;
        int mode;
        int currentMode;
        float start, end, density;
    };
    const Row rows[] = {
        {"fog off", false, kFogLinear, kFogDisabled, 10000.0f, 20000.0f, 0.0f},
        {"linear fog", true, kFogLinear, kFogLinear, 5.0f, 50.0f, 0.25f},
        {"exponential squared", true, kFogExp2, kFogExp2, 5.0f, 50.0f, 0.25f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Settings->SetLinearFogStart(5.0f);
        m_Settings->SetLinearFogEnd(50.0f);
        m_Settings->SetFogDensity(0.25f);
        m_Settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
        m_Settings->SetFogMode(row.mode);
        m_Settings->SetUseFog(row.fog);
        EXPECT_EQ(row.currentMode, RenderSettings::GetCurrentFogMode());
        EXPECT_EQ(Vector4f(row.start, row.start, row.start, row.start), BuiltinVector("vorna_FogStart"));
        EXPECT_EQ(Vector4f(row.end, row.end, row.end, row.end), BuiltinVector("vorna_FogEnd"));
        EXPECT_EQ(Vector4f(row.density, row.density, row.density, row.density),
                  BuiltinVector("vorna_FogDensity"));
        EXPECT_EQ(Vector4f(0.1f, 0.2f, 0.3f, 0.4f), BuiltinVector("vorna_FogColor"));
        const float expectedFactor = row.fog ? 1.0f - std::exp(-(0.25f * 0.25f * 4.0f * 4.0f)) : 0.0f;
        EXPECT_FLOAT_EQ(expectedFactor, m_Settings->CalculateFogFactor(4.0f));
    }
}

TEST_F(RenderSettingsTest, DefaultsClampsAndAmbient)
{
    EXPECT_EQ(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f), m_Settings->GetAmbientLight());
    EXPECT_EQ(kFogExp2, m_Settings->GetFogMode());
    EXPECT_EQ(0.01f, m_Settings->GetFogDensity());
    EXPECT_EQ(300.0f, m_Settings->GetLinearFogEnd());
    EXPECT_EQ(0.5f, m_Settings->GetHaloStrength());
    EXPECT_EQ(3.0f, m_Settings->GetFlareFadeSpeed());

    m_Device->ClearTrace();
    m_Settings->SetupAmbient();
    ASSERT_EQ(1u, m_Device->GetTrace().size());
    EXPECT_EQ(0u, m_Device->GetTrace()[0].rfind("SetAmbient (0.1 0.1 0.1 0.5)", 0))
        << m_Device->GetTrace()[0];

    m_Settings->SetFogDensity(3.0f);
    EXPECT_EQ(1.0f, m_Settings->GetFogDensity());
    m_Settings->SetHaloStrength(-1.0f);
    EXPECT_EQ(0.0f, m_Settings->GetHaloStrength());
}

TEST_F(RenderSettingsTest, FinishLoadingPublishesTexturesAndSpotCookie)
{
    m_Device->ClearTrace();
    m_Settings->FinishLoading(0);
    const std::string trace = m_Device->GetTraceText();
    EXPECT_NE(std::string::npos, trace.find("DisableLights 0"));
    // No spot cookie and no "Soft.psd" among the built-in resources: none.
    EXPECT_EQ(nullptr, m_Settings->GetSpotCookie());
    Texture2D* cookie = CreateObjectFromCode<Texture2D>();
    Keep(cookie);
    m_Settings->SetSpotCookie(cookie);
    EXPECT_EQ(cookie, m_Settings->GetSpotCookie());
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    EXPECT_EQ(cookie, spot.GetLightTexture());
}

TEST_F(LightmapSettingsTest, SetupLightmapsKeywordsAndBindings)
{
    struct Row
    {
        const char* name;
        int mode;
        int index;
        bool bound;
        bool dirOn;
    };
    const Row rows[] = {
        {"index 255: none", kDualLightmapsMode, 255, false, false},
        {"index past the entries", kDualLightmapsMode, 2, false, false},
        {"dual mode", kDualLightmapsMode, 1, true, false},
        {"directional mode", kDirectionalLightmapsMode, 0, true, true},
        {"single mode", kSingleLightmapsMode, 0, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LightmapSettings& settings = MakeSettings(2, row.mode);
        EXPECT_EQ(row.bound, settings.SetupLightmaps(row.index, Vector4f(2, 3, 0.25f, 0.5f), true));
        EXPECT_EQ(row.bound, KeywordOn("LIGHTMAP_ON"));
        EXPECT_EQ(!row.bound, KeywordOn("LIGHTMAP_OFF"));
        EXPECT_EQ(row.dirOn, KeywordOn("DIRLIGHTMAP_ON"));
        EXPECT_EQ(!row.dirOn, KeywordOn("DIRLIGHTMAP_OFF"));
        if (!row.bound)
            continue;
        int index = -1;
        ASSERT_TRUE(IsBuiltinTexEnvParamName("vorna_Lightmap", &index));
        EXPECT_EQ(m_Lightmap->GetTextureID(), Shadeline::GetBuiltinTexEnv(index)->GetTextureID());
        // No indirect lightmap: black.
        ASSERT_TRUE(IsBuiltinTexEnvParamName("vorna_LightmapInd", &index));
        EXPECT_EQ(GetBlackTextureID(), Shadeline::GetBuiltinTexEnv(index)->GetTextureID());
        ASSERT_TRUE(IsBuiltinVectorParamName("vorna_LightmapST", &index));
        EXPECT_EQ(Vector4f(2, 3, 0.25f, 0.5f), m_Device->GetBuiltinParamValues().GetVectorParam(index));
        ASSERT_TRUE(IsBuiltinMatrixParamName("vorna_LightmapMatrix", &index));
        const Matrix4x4f& matrix = m_Device->GetBuiltinParamValues().GetMatrixParam(index);
        EXPECT_EQ(2.0f, matrix[0]);
        EXPECT_EQ(3.0f, matrix[5]);
        EXPECT_EQ(0.25f, matrix[12]);
        EXPECT_EQ(0.5f, matrix[13]);
    }
}

TEST_F(LightmapSettingsTest, AppendingStopsAtTheLimit)
{
    struct Row
    {
        const char* name;
        int current, appended, expectedCount;
        const char* message;
    };
    const Row rows[] = {
        {"within the limit", 3, 2, 5, nullptr},
        {"10 onto 250", 250, 10, 254,
         "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4 "
         "lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
        {"onto a full list", 254, 3, 254,
         "Can't append 3 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0 "
         "lightmaps. "
         "Objects that use lightmaps past that limit won't get proper lightmaps."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LightmapSettings& settings = MakeSettings(row.current, kDualLightmapsMode);
        std::vector<LightmapData> extra(row.appended);
        LogCapture log;
        settings.AppendLightmaps(extra.data(), row.appended);
        EXPECT_EQ(row.expectedCount, settings.GetLightmapCount());
        EXPECT_EQ(row.expectedCount, static_cast<int>(settings.GetLightmapTable().size()));
        if (row.message)
        {
            ASSERT_EQ(1u, log.Entries().size());
            EXPECT_EQ(row.message, log.Entries()[0].message);
        }
        else
            EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(LightmapSettingsTest, AdditiveLoadsMergeLightmaps)
{
    struct Row
    {
        const char* name;
        int currentCount, currentMode;
        int loadedCount, loadedMode;
        int rendererIndex; // the loaded renderer's lightmap index (-1 none)
        int shiftedIndex;
        int mergedCount;
        bool warns;
    };
    const Row rows[] = {
        {"same mode", 3, kDualLightmapsMode, 2, kDualLightmapsMode, 1, 4, 5, false},
        {"another mode warns and keeps the current", 1, kDualLightmapsMode, 1, kSingleLightmapsMode, 0, 1, 2,
         true},
        {"another mode without lightmaps is silent", 1, kDualLightmapsMode, 0, kSingleLightmapsMode, -1, -1,
         1, false},
        {"not lightmapped renderers stay", 3, kDualLightmapsMode, 1, kDualLightmapsMode, -1, -1, 4, false},
        {"a shift past the limit becomes none instead of wrapping", 250, kDualLightmapsMode, 6,
         kDualLightmapsMode, 5, -1, 254, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LightmapSettings& current = MakeSettings(row.currentCount, row.currentMode);
        LightmapSettings& loaded = MakeSettings(row.loadedCount, row.loadedMode);
        GameObject* gameObject =
            CreateGameObjectWithComponents("loaded", {"Transform", "MeshRenderer", nullptr});
        Keep(gameObject);
        Renderer* renderer = static_cast<Renderer*>(gameObject->FindComponentOfExactClass(23));
        ASSERT_NE(nullptr, renderer);
        renderer->SetLightmapIndex(row.rendererIndex);
        const int32_t ids[2] = {gameObject->GetInstanceID(), renderer->GetInstanceID()};
        LogCapture log;
        MergeLightmapSettings(current, loaded, ids, 2);
        EXPECT_EQ(row.shiftedIndex, renderer->GetLightmapIndexInt());
        EXPECT_EQ(row.mergedCount, current.GetLightmapCount());
        EXPECT_EQ(row.currentMode, current.GetLightmapsMode());
        if (row.warns)
        {
            ASSERT_FALSE(log.Entries().empty());
            EXPECT_EQ("The loaded level has a different lightmaps mode than the current one. Current: Dual "
                      "Lightmaps. "
                      "Loaded: Single Lightmaps. Will use: Dual Lightmaps.",
                      log.Entries()[0].message);
        }
        else
        {
            for (const LogCapture::Entry& entry : log.Entries())
                EXPECT_EQ(std::string::npos, entry.message.find("lightmaps mode")) << entry.message;
        }
    }
}

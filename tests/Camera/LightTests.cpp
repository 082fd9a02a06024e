/*
 * Tests a Light on its own: defaults, clamping, repair of loaded values, the choice of texture,
 * keyword and matrix mode, and the matrices and colours derived from its settings. MakeLight sets
 * type and intensity, so the range, spot angle and colour read from a new light are its defaults.
 * Derived values such as the final colour are read right after the setters, which shows that these
 * keep them in step. Lights and cookies go into the scene's list and are destroyed at TearDown.
 */
#include "Runtime/Camera/Light.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/LightTestScene.h"
#include "tests/Support/LinearColorSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
class LightTest : public LightTestScene
{
  protected:
    Texture* MakeCookie(int classID, int width, int height)
    {
        // Class 89 gives a cube map with six faces, any other a 2D texture. Keep comes before
        // InitTexture, so the texture is destroyed even if that fails. ASSERT cannot be used in a
        // function that returns a value, hence EXPECT.
        if (classID == 89)
        {
            Cubemap* cube = CreateObjectFromCode<Cubemap>();
            Keep(cube);
            EXPECT_TRUE(cube->InitTexture(width, height, kTexFormatRGBA32, 0, 6));
            return cube;
        }
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Keep(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1));
        return texture;
    }
};
} // namespace

TEST_F(LightTest, ANewLightIsAWhitePointLightWithTheAttenuationTexture)
{
    Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    EXPECT_EQ(kLightPoint, light.GetType());
    EXPECT_EQ(1.0f, light.GetIntensity());
    EXPECT_EQ(10.0f, light.GetRange());
    EXPECT_EQ(30.0f, light.GetSpotAngle());
    EXPECT_EQ(kLightKeywordPoint, light.GetLightKeyword());
    EXPECT_EQ(kLightMatrixPoint, light.GetLightMatrixMode());
    // Without this, two null pointers would satisfy the comparison that follows.
    ASSERT_NE(nullptr, GetAttenuationTexture());
    EXPECT_EQ(GetAttenuationTexture(), light.GetLightTexture());
    // The default spot angle of 30 gives a half angle of 15 degrees: cotangent 3.732, inverse
    // cosine 1.0353. Both are kept for a point light too.
    EXPECT_NEAR(3.7320508f, light.GetCotanHalfSpotAngle(), 1e-5f);
    EXPECT_NEAR(1.0352762f, light.GetInvCosHalfSpotAngle(), 1e-6f);
    EXPECT_EQ(ColorRGBAf(1, 1, 1, 1), light.GetFinalColor());
    // Enabled on an active game object: listed.
    EXPECT_TRUE(light.IsInList());
    light.SetEnabled(false);
    EXPECT_FALSE(light.IsInList());
}

TEST_F(LightTest, SettersClampAndKeepDerivedValuesInStep)
{
    struct Row
    {
        const char* name;
        float intensity, range, spotAngle;
        float storedIntensity, storedRange, storedSpotAngle;
    };
    const Row rows[] = {
        {"in range", 2.0f, 5.0f, 60.0f, 2.0f, 5.0f, 60.0f},
        {"intensity above 8", 9.0f, 5.0f, 60.0f, 8.0f, 5.0f, 60.0f},
        {"negative intensity and range", -1.0f, -5.0f, 60.0f, 0.0f, 0.0f, 60.0f},
        {"spot angle clamped", 1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"spot angle above 179", 1.0f, 1.0f, 200.0f, 1.0f, 1.0f, 179.0f},
    };
    Light& light = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        light.SetIntensity(row.intensity);
        light.SetRange(row.range);
        light.SetSpotAngle(row.spotAngle);
        EXPECT_EQ(row.storedIntensity, light.GetIntensity());
        EXPECT_EQ(row.storedRange, light.GetRange());
        EXPECT_EQ(row.storedSpotAngle, light.GetSpotAngle());
        EXPECT_EQ(row.storedIntensity, light.GetFinalColor().r);
        // Uses the stored angle, not the requested one. The lower clamp keeps the sine above 0: a
        // request of 0 is stored as 1, whose half angle of 0.5 degrees has a cotangent of about
        // 114.6.
        const float half = row.storedSpotAngle * 0.5f * 3.14159265f / 180.0f;
        EXPECT_NEAR(std::cos(half) / std::sin(half), light.GetCotanHalfSpotAngle(), 1e-3f);
    }
}

TEST_F(LightTest, LoadedValuesAreRepaired)
{
    struct Row
    {
        const char* name;
        int type;
        int cookieClass, cookieWidth, cookieHeight; // 0: no cookie
        bool keepsCookie;
        const char* error;
    };
    // In these rows a point light keeps only a cube map, spot and directional lights a 2D texture,
    // and a spot's must also be square. A cookie of the wrong kind is dropped silently; only the
    // non-square one logs an error.
    const Row rows[] = {
        {"square spot cookie", kLightSpot, 28, 64, 64, true, nullptr},
        {"non-square spot cookie", kLightSpot, 28, 128, 64, false,
         "Spotlight cookies must be square (width and height must be equal)"},
        {"point light with a 2D cookie", kLightPoint, 28, 64, 64, false, nullptr},
        {"point light with a cube map", kLightPoint, 89, 16, 16, true, nullptr},
        {"directional light with a cube map", kLightDirectional, 89, 16, 16, false, nullptr},
        {"directional light with a 2D cookie", kLightDirectional, 28, 32, 32, true, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Light& light = MakeLight(row.type, Vector3f(0, 0, 0));
        Texture* cookie = MakeCookie(row.cookieClass, row.cookieWidth, row.cookieHeight);
        light.SetCookie(cookie);
        // Starts after SetCookie, so that only messages from CheckConsistency are counted.
        LogCapture log;
        light.CheckConsistency();
        EXPECT_EQ(row.keepsCookie, light.GetCookie() == cookie);
        if (row.error)
        {
            ASSERT_EQ(1u, log.Entries().size());
            EXPECT_EQ(row.error, log.Entries()[0].message);
            EXPECT_EQ(light.GetInstanceID(), log.Entries()[0].instanceID);
        }
        else
            EXPECT_TRUE(log.Entries().empty());
    }

    Light& light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    ShadowSettings shadows;
    // Each value is outside its limits: 0.5 is raised to 1, 20 lowered to 10 and 0 raised to 0.1.
    shadows.m_Softness = 0.5f;
    shadows.m_Bias = 20.0f;
    shadows.m_SoftnessFade = 0.0f;
    light.SetShadowSettings(shadows);
    light.CheckConsistency();
    EXPECT_EQ(1.0f, light.GetShadowSettings().m_Softness);
    EXPECT_EQ(10.0f, light.GetShadowSettings().m_Bias);
    EXPECT_EQ(0.1f, light.GetShadowSettings().m_SoftnessFade);
}

TEST_F(LightTest, TexturesKeywordsAndMatrixModesFollowTheType)
{
    struct Row
    {
        const char* name;
        int type;
        bool cookie;
        int keyword, matrixMode;
    };
    // A cookie changes the keyword for point and directional lights but not for spots, and the
    // matrix mode for directional lights alone.
    const Row rows[] = {
        {"point", kLightPoint, false, kLightKeywordPoint, kLightMatrixPoint},
        {"point with cookie", kLightPoint, true, kLightKeywordPointCookie, kLightMatrixPoint},
        {"directional", kLightDirectional, false, kLightKeywordDirectional, kLightMatrixNone},
        {"directional with cookie", kLightDirectional, true, kLightKeywordDirectionalCookie,
         kLightMatrixDirectionalCookie},
        {"spot", kLightSpot, false, kLightKeywordSpot, kLightMatrixSpot},
        {"spot with cookie", kLightSpot, true, kLightKeywordSpot, kLightMatrixSpot},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Light& light = MakeLight(row.type, Vector3f(0, 0, 0));
        Texture* cookie = row.cookie ? MakeCookie(row.type == kLightPoint ? 89 : 28, 16, 16) : nullptr;
        light.SetCookie(cookie);
        EXPECT_EQ(row.keyword, light.GetLightKeyword());
        EXPECT_EQ(row.matrixMode, light.GetLightMatrixMode());
        if (cookie)
        {
            EXPECT_EQ(cookie, light.GetLightTexture());
        }
        else if (row.type == kLightDirectional)
        {
            EXPECT_EQ(nullptr, light.GetLightTexture());
        }
    }
}

TEST_F(LightTest, LightMatricesMapTheLightVolume)
{
    // A point light at (1, 2, 3) of range 4: a point at the range maps to distance 1.
    Light& point = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    point.SetRange(4.0f);
    Matrix4x4f m;
    point.ComputeLightMatrix(point.GetWorldToLocalMatrix(), m);
    const Vector3f edge = m.MultiplyPoint3(Vector3f(1, 2, 7));
    EXPECT_NEAR(1.0f, Magnitude(edge), 1e-5f);

    // A directional cookie tiles every cookie-size units, centred at 0.5.
    Light& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    sun.SetCookie(MakeCookie(28, 16, 16));
    sun.SetCookieSize(5.0f);
    sun.ComputeLightMatrix(sun.GetWorldToLocalMatrix(), m);
    // 2.5 / 5 + 0.5 = 1 and -2.5 / 5 + 0.5 = 0; the depth of 9 is flattened to 0.
    const Vector3f uv = m.MultiplyPoint3(Vector3f(2.5f, -2.5f, 9.0f));
    EXPECT_NEAR(1.0f, uv.x, 1e-5f);
    EXPECT_NEAR(0.0f, uv.y, 1e-5f);
    EXPECT_NEAR(0.0f, uv.z, 1e-5f);
    // A cookie size of 0 must not produce infinities.
    sun.SetCookieSize(0.0f);
    sun.ComputeLightMatrix(sun.GetWorldToLocalMatrix(), m);
    for (float value : m.m_Data)
        EXPECT_TRUE(std::isfinite(value));

    // A spot: the cone's edge at the range lands on u = +-1 after the divide by w.
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    spot.SetRange(10.0f);
    spot.SetSpotAngle(90.0f);
    spot.ComputeLightMatrix(spot.GetWorldToLocalMatrix(), m);
    // The divide by w needs the fourth row, so the product is written out over the column-major
    // elements. With a half angle of 45 degrees the cone's edge at depth 10 is x = 10, and x / w
    // is 0.5 there.
    const float* e = m.GetPtr();
    const Vector3f p(10, 0, 10);
    const float x = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    EXPECT_NEAR(0.5f, x / w, 1e-5f);

    // Mode 3 leaves the output alone.
    Light& plain = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    Matrix4x4f untouched;
    untouched.SetScale(Vector3f(7, 7, 7));
    plain.ComputeLightMatrix(plain.GetWorldToLocalMatrix(), untouched);
    EXPECT_EQ(7.0f, untouched[0]);
}

TEST(LightAttenuationTest, CurveValues)
{
    // The argument is the squared distance over the squared range. The curve is 1 / (25 * x + 1),
    // so 0.64 gives 1 / 17; from there to 1 it is also faded to 0, and 0.82, halfway, gets the
    // factor 0.5.
    EXPECT_FLOAT_EQ(1.0f, CalculateLightAttenuation(0.0f));
    EXPECT_NEAR(1.0f / 17.0f, CalculateLightAttenuation(0.64f), 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, CalculateLightAttenuation(1.0f));
    EXPECT_NEAR(1.0f / 21.5f * 0.5f, CalculateLightAttenuation(0.82f), 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, CalculateLightAttenuation(2.0f));
    EXPECT_FLOAT_EQ(25.0f / 4.0f, LightQuadAttenuation(2.0f));
}

TEST_F(LightTest, LinearColorSpaceLinearisesTheFinalColour)
{
    // Declared outside the scope so that the colour is read after the linear setting has ended:
    // the final colour is computed by the setters and stored.
    Light* light = nullptr;
    {
        ScopedLinearColorSpace linear;
        light = &MakeLight(kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 0), 2.0f);
        light->SetColor(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    }
    // Only the colour is linearised, 0.5 to about 0.214, and the intensity of 2 is applied
    // afterwards; converting 0.5 * 2 would give 1. The alpha of 0.5 does not reach the final
    // colour.
    EXPECT_NEAR(0.214f * 2.0f, light->GetFinalColor().r, 1e-3f);
    EXPECT_EQ(1.0f, light->GetFinalColor().a);
}

TEST_F(LightTest, ValidityAndTheTransformFollow)
{
    Light& spot = MakeLight(kLightSpot, Vector3f(0, 0, 0));
    EXPECT_TRUE(spot.IsValidToRender());
    spot.SetRange(0.0005f);
    EXPECT_FALSE(spot.IsValidToRender());
    Light& point = MakeLight(kLightPoint, Vector3f(0, 0, 0));
    point.SetRange(0.0f);
    EXPECT_FALSE(point.IsValidToRender());

    point.GetGameObject()->QueryTransform()->SetPosition(Vector3f(4, 5, 6));
    EXPECT_EQ(Vector3f(4, 5, 6), point.GetWorldPosition());
    // Element 12 is the x translation, negated because the matrix goes from world to local. The
    // test calls nothing on the light after the move; it has to follow its transform.
    EXPECT_NEAR(-4.0f, point.GetWorldToLocalMatrix()[12], 1e-5f);
}

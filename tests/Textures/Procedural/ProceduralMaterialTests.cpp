/*
 * Exercises procedural materials built in code, mostly with no substance system running, so that
 * what the material does by itself can be seen. The tests cover clamping of input values, setting
 * inputs and the clock, the dependencies that decide whether a material is usable, cloning, and
 * reloading after a texture quality change. Apart from the clamping test, which needs no material,
 * each gets its objects from MakeProceduralFixture, and the fixture destroys them at the end of
 * its scope. Objects a test creates beyond the fixture are its own to delete.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "tests/Textures/Procedural/ProceduralTestSupport.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

TEST(ProceduralMaterial, ClampInputValue)
{
    // Sets just the fields the rows vary; the rest keep the defaults of SubstanceInput.
    auto input = [](int type, int internalType, uint32_t flags, float minimum, float maximum)
    {
        SubstanceInput in = MakeSubstanceInput("x", internalType);
        in.type = type;
        in.flags = flags;
        in.minimum = minimum;
        in.maximum = maximum;
        return in;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const uint32_t clamp = SubstanceInput::kFlagClamp;
    // The 2.5 row tells rounding half up from rounding half to even, which would give 2. Without
    // the clamp flag the range is ignored: the first two rows have a range of 0 to 0 and still
    // keep 2 and 3. With the flag, 7.6 ends at the maximum of 2.
    struct Row
    {
        const char* name;
        SubstanceInput input;
        float given, expected;
    } rows[] = {
        {"integer 2.4 rounds down", input(0, kSubstanceInputInteger, 0, 0, 0), 2.4f, 2.0f},
        {"integer 2.5 rounds up", input(0, kSubstanceInputInteger, 0, 0, 0), 2.5f, 3.0f},
        {"integer clamped to its range", input(0, kSubstanceInputInteger, clamp, 0, 2), 7.6f, 2.0f},
        {"float below the range", input(0, kSubstanceInputFloat, clamp, 0, 1), -1.0f, 0.0f},
        {"float above the range", input(0, kSubstanceInputFloat, clamp, 0, 1), 3.0f, 1.0f},
        {"float without clamping", input(0, kSubstanceInputFloat, 0, 0, 1), 3.0f, 3.0f},
        {"NaN stays NaN", input(0, kSubstanceInputFloat, clamp, 0, 1), nan, nan},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SubstanceValue value;
        value.scalar[0] = row.given;
        ProceduralMaterial::ClampInputValue(row.input, value);
        // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(row.expected))
        {
            EXPECT_TRUE(std::isnan(value.scalar[0]));
        }
        else
        {
            EXPECT_EQ(value.scalar[0], row.expected);
        }
    }

    SubstanceInput choice = input(SubstanceInput::kTypeEnum, kSubstanceInputInteger, 0, 0, 0);
    // The choices leave a gap at 4, which is equally far from both, and the first entry is the
    // fallback.
    choice.enumValues = {{3, "three"}, {5, "five"}};
    SubstanceValue known;
    known.scalar[0] = 5.0f;
    ProceduralMaterial::ClampInputValue(choice, known);
    EXPECT_EQ(known.scalar[0], 5.0f);
    SubstanceValue unknown;
    unknown.scalar[0] = 4.0f;
    ProceduralMaterial::ClampInputValue(choice, unknown);
    EXPECT_EQ(unknown.scalar[0], 3.0f) << "an unknown choice becomes the first";
    // Converting NaN or 1e30 to int is undefined behaviour in C++, so such values have to be
    // caught before any conversion and end at the first choice, 3.
    for (const float odd : {nan, 1e30f})
    {
        SubstanceValue none;
        none.scalar[0] = odd;
        ProceduralMaterial::ClampInputValue(choice, none);
        EXPECT_EQ(none.scalar[0], 3.0f) << "no int holds " << odd;
    }
}

TEST(ProceduralMaterial, WorksWithoutASystem)
{
    // The system is reached through a global accessor, so this guards against one left behind by
    // an earlier test, which would change what follows.
    ASSERT_EQ(GetSubstanceSystem(), nullptr);
    ProceduralFixtureOptions options;
    options.inputs = {MakeSubstanceInput("$time", kSubstanceInputFloat),
                      MakeSubstanceInput("Hue", kSubstanceInputFloat4)};
    ProceduralFixture fixture;
    MakeProceduralFixture(fixture, options);
    ProceduralMaterial& material = *fixture.material;
    EXPECT_EQ(material.GetStamp(), 0);
    EXPECT_FALSE(material.HasFlag(ProceduralMaterial::kFlagUnusable));
    ASSERT_EQ(material.GetTextures().size(), 2u);
    EXPECT_EQ(material.GetTextures()[0]->GetMaterial(), &material);

    SubstanceValue hue;
    hue.scalar[0] = 0.5f;
    // The last component is the one checked below: it would be lost if just the first float were
    // stored.
    hue.scalar[3] = 0.25f;
    material.SetInputValue("Hue", hue);
    // An unknown name must be tolerated, and the value already stored for Hue must survive it.
    material.SetInputValue("NotAnInput", hue);
    const SubstanceInput* stored = material.FindInput("Hue");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->value.scalar[3], 0.25f);
    EXPECT_TRUE(stored->flags & SubstanceInput::kFlagValueSet);

    // $time follows the clock every 42 ms, and at once when it goes back.
    struct Step
    {
        // The gap is measured from the last time taken over, not from the last call. At 0.03 the
        // gap is 0.03 and the value stays 0; at 0.05 it is 0.05 and the value moves; at 0.06 it is
        // just 0.01 since then, so 0.05 stays. Going back to 0.01 is taken at once, however small
        // the step.
        float time, expected;
    } steps[] = {{0.0f, 0.0f}, {0.03f, 0.0f}, {0.05f, 0.05f}, {0.06f, 0.05f}, {0.01f, 0.01f}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.time);
        material.UpdateAnimation(step.time);
        EXPECT_EQ(material.FindInput("$time")->value.scalar[0], step.expected);
    }
}

TEST(ProceduralMaterial, MissingDependenciesMakeItUnusable)
{
    struct Row
    {
        const char* name;
        int textures;
        bool package;
        int behavior;
        // A package is needed to generate textures but not to show baked ones, while a material
        // without textures is unusable even with a package.
        bool unusable;
    } rows[] = {
        {"no textures", 0, true, ProceduralMaterial::kLoadingGenerate, true},
        {"no package", 1, false, ProceduralMaterial::kLoadingGenerate, true},
        {"no package but baked", 1, false, ProceduralMaterial::kLoadingBaked, false},
        {"complete", 1, true, ProceduralMaterial::kLoadingGenerate, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ProceduralFixtureOptions options;
        options.textureCount = row.textures;
        options.package = row.package;
        options.loadingBehavior = row.behavior;
        // Declared inside the loop so that each row's objects are destroyed before the next row
        // builds its own.
        ProceduralFixture fixture;
        MakeProceduralFixture(fixture, options);
        EXPECT_EQ(fixture.material->HasFlag(ProceduralMaterial::kFlagUnusable), row.unusable);
    }
}

TEST(ProceduralMaterial, CloneSharesTexturesUntilItsFirstRebuild)
{
    ProceduralFixtureOptions options;
    // One flag that the clone must drop and one that it must keep.
    options.flags = ProceduralMaterial::kFlagConstSizeAndSeed | ProceduralMaterial::kFlagKeepImages;
    ProceduralFixture fixture;
    MakeProceduralFixture(fixture, options);
    ProceduralMaterial* copy = ProceduralMaterial::Clone(*fixture.material);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->HasFlag(ProceduralMaterial::kFlagClone));
    EXPECT_TRUE(copy->HasFlag(ProceduralMaterial::kFlagPackageOwnsData));
    EXPECT_FALSE(copy->HasFlag(ProceduralMaterial::kFlagConstSizeAndSeed));
    EXPECT_TRUE(copy->HasFlag(ProceduralMaterial::kFlagKeepImages));
    // Compares pointers: until the rebuild, original and clone refer to the very same texture
    // objects.
    EXPECT_EQ(copy->GetTextures(), fixture.material->GetTextures());

    copy->RebuildTextures();
    EXPECT_FALSE(copy->HasFlag(ProceduralMaterial::kFlagClone));
    ASSERT_EQ(copy->GetTextures().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        ProceduralTexture* own = copy->GetTextures()[i];
        EXPECT_NE(own, fixture.textures[i]);
        EXPECT_EQ(own->GetMaterial(), copy);
        // The new textures are separate objects but keep the UIDs, so they still stand for the
        // same outputs of the package.
        EXPECT_EQ(own->GetSubstanceTextureUID(), fixture.textures[i]->GetSubstanceTextureUID());
        EXPECT_TRUE(own->GetUploadFlags() & ProceduralTexture::kRebindMaterial);
    }
    // The list is copied before the clone is deleted, since it could not be read from the clone
    // afterwards. The fixture knows nothing of these textures, so they are deleted here.
    std::vector<ProceduralTexture*> owned = copy->GetTextures();
    DeleteObjectAndUnpersist(copy);
    for (ProceduralTexture* texture : owned)
        DeleteObjectAndUnpersist(texture);
}

// A master limit change skips procedural textures in its walk of the textures; the materials
// bring them back: a baked material's textures leave the device (and are
// uploaded again from their data, which these placeholders have none of).
TEST(ProceduralMaterial, TextureReloadsReachTheMaterialsTextures)
{
    // Declared first and so destroyed last: the quality settings are put back after the fixture
    // and the recording device are gone.
    TextureQualityRestorer restore;
    RecordingTextureDeviceScope device;
    ProceduralFixtureOptions options;
    options.loadingBehavior = ProceduralMaterial::kLoadingBaked;
    ProceduralFixture fixture;
    MakeProceduralFixture(fixture, options);
    // Counts over the whole life of the device scope, so the count of 1 after the second call
    // means that call deleted nothing more.
    auto deletionsOf = [&](const ProceduralTexture* texture)
    { return std::count(device->deleted.begin(), device->deleted.end(), texture->GetTextureID()); };
    SetMasterTextureLimit(1, true);
    EXPECT_EQ(deletionsOf(fixture.textures[0]), 1);
    EXPECT_EQ(deletionsOf(fixture.textures[1]), 1);
    SetMasterTextureLimit(1, true);
    EXPECT_EQ(deletionsOf(fixture.textures[0]), 1) << "the same limit reloads nothing";
}

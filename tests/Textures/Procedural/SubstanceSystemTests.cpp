/*
 * Drives the substance system through its queues: materials wait for loading, input changes wait
 * for a generation request, and finished items wait for Update to bring their images into the
 * textures. Tests without an engine post finished items by hand or check how the system gives up,
 * while the flat engine records its calls so that the order of linking and rendering can be
 * compared. The fixture starts the system on demand because an engine has to be installed before
 * it. Two tests call PackSubstances directly and hold the input mutex while they do.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Persistence/LoadProgress.h"
#include "Runtime/Textures/Procedural/PackSubstances.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "tests/Textures/Procedural/FlatSubstanceEngine.h"
#include "tests/Textures/Procedural/ProceduralTestSupport.h"
#include "tests/Textures/RecordingTextureDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// A system over the installed engine (the null form unless the test installs one first).
class SubstanceSystemTest : public ::testing::Test
{
  protected:
    void StartSystem() { m_System = std::make_unique<SubstanceSystem>(); }
    void TearDown() override
    {
        // The materials go first, while the system they are registered with still exists. The
        // system goes next, and the engine is exchanged last, when nothing runs on it any more.
        // Without an installed engine the previous one is null, so this leaves the null form in
        // place.
        m_Fixtures.clear();
        m_System.reset();
        SetSubstanceEngine(m_PreviousEngine);
    }
    // Before the system starts.
    FlatSubstanceEngine& InstallFlatEngine()
    {
        m_PreviousEngine = SetSubstanceEngine(&m_Engine);
        return m_Engine;
    }
    ProceduralFixture& Make(const ProceduralFixtureOptions& options)
    {
        // Holding the fixtures by pointer keeps the returned reference valid when a later call
        // makes the vector grow.
        m_Fixtures.push_back(std::make_unique<ProceduralFixture>());
        MakeProceduralFixture(*m_Fixtures.back(), options);
        return *m_Fixtures.back();
    }
    // Each finished item carries a 1 x 1 RGBA32 image for the texture.
    static std::unique_ptr<SubstanceWorkItem> FinishedItem(ProceduralMaterial* material,
                                                           ProceduralTexture* texture)
    {
        auto item = std::make_unique<SubstanceWorkItem>();
        item->material = material;
        SubstanceOutputImage image;
        // One RGBA32 pixel takes 4 bytes. The buffer pointer travels inside the item's outputs,
        // and the tests do not free it themselves.
        image.buffer = static_cast<uint8_t*>(AllocateWithLabel(4, 16, MemoryLabel::ProceduralTexture));
        image.width = image.height = 1;
        item->outputs[texture] = image;
        return item;
    }
    // A generation handle record of the material's own, as linking leaves it.
    static void GiveHandle(ProceduralMaterial& material)
    {
        // The memory comes from the labelled allocator with 32-byte alignment, so the record is
        // constructed in place. The single reference counted below is the material's own.
        auto* record = static_cast<SubstanceHandleRecord*>(
            AllocateWithLabel(sizeof(SubstanceHandleRecord), 32, MemoryLabel::ProceduralTexture));
        new (record) SubstanceHandleRecord();
        record->references = 1;
        material.SetHandleRecord(record);
    }

    // Declared first, the device is destroyed after the other members, so textures and system can
    // still reach it while they are torn down.
    RecordingTextureDeviceScope m_Device;
    FlatSubstanceEngine m_Engine;
    ISubstanceEngine* m_PreviousEngine = nullptr;
    std::unique_ptr<SubstanceSystem> m_System;
    std::vector<std::unique_ptr<ProceduralFixture>> m_Fixtures;
};
} // namespace

TEST_F(SubstanceSystemTest, WithoutAnEngineMaterialsKeepTheirPlaceholderAndBecomeUnusable)
{
    StartSystem();
    LogCapture log;
    ProceduralFixture& fixture = Make({});
    EXPECT_EQ(m_System->GetLoadingQueueCount(), 1u) << "a material without a handle is queued for loading";
    LoadProgress progress;
    // Waiting works through the loading queue: the one queued material makes a total of 1 and is
    // counted as processed even though linking it fails.
    m_System->WaitFinished(&progress);
    EXPECT_EQ(progress.GetTotal(), 1);
    EXPECT_EQ(progress.GetProcessed(), 1);
    EXPECT_TRUE(fixture.material->HasFlag(ProceduralMaterial::kFlagUnusable));
    EXPECT_TRUE(log.Contains("Failed to initialize substance linker"));
    for (ProceduralTexture* texture : fixture.textures)
        EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadPlaceholder);
    // The unusable flag set by the failed load has to stop this request. Otherwise each rebuild
    // would queue work that cannot succeed.
    fixture.material->RebuildTextures();
    EXPECT_TRUE(m_System->IsIdle()) << "an unusable material is never queued again";
    EXPECT_EQ(m_System->GetLoadingQueueCount(), 0u);
}

TEST_F(SubstanceSystemTest, FinishedWorkIsIntegratedFortyOneItemsAtATime)
{
    StartSystem();
    ProceduralFixtureOptions options;
    // Loading behaviour "do nothing" leaves the hand-posted items as the work under test.
    options.loadingBehavior = ProceduralMaterial::kLoadingDoNothing;
    ProceduralFixture& fixture = Make(options);
    m_System->Update(false);
    EXPECT_EQ(m_System->GetFinishedCount(), 0u) << "an idle system integrates nothing";
    for (int i = 0; i < 50; ++i)
        m_System->PostFinished(FinishedItem(fixture.material, fixture.textures[0]));
    // One update takes at most 41 items, which bounds the time spent in a frame: 50 - 41 = 9
    // remain, and the second update takes those.
    m_System->Update(false);
    EXPECT_EQ(m_System->GetFinishedCount(), 9u);
    m_System->Update(false);
    EXPECT_EQ(m_System->GetFinishedCount(), 0u);
    EXPECT_EQ(fixture.textures[0]->GetUploadState(), ProceduralTexture::kUploadGenerated);
    EXPECT_EQ(fixture.textures[0]->GetDataWidth(), 1);
}

TEST_F(SubstanceSystemTest, InputChangesWaitForTheirGenerationRequest)
{
    StartSystem();
    ProceduralFixtureOptions options;
    options.loadingBehavior = ProceduralMaterial::kLoadingDoNothing;
    options.inputs = {MakeSubstanceInput("Hue", kSubstanceInputFloat)};
    ProceduralFixture& fixture = Make(options);
    ProceduralMaterial& material = *fixture.material;

    // Without a handle the value goes straight into the material.
    material.SetInputQueued("Hue", 0.25f, 0, 0, 0);
    EXPECT_EQ(material.FindInput("Hue")->value.scalar[0], 0.25f);
    EXPECT_EQ(m_System->GetPendingInputCount(), 0u);

    // With a handle record the material counts as linked, and from here on input values are queued
    // instead of being written directly.
    GiveHandle(material);
    material.SetInputQueued("Hue", 0.75f, 0, 0, 0);
    // No input has this name, so the change is dropped and the pending count stays at 1.
    material.SetInputQueued("Unknown", 1, 0, 0, 0);
    EXPECT_EQ(m_System->GetPendingInputCount(), 1u);
    m_System->Update(false);
    m_System->Update(false);
    EXPECT_EQ(m_System->GetPendingInputCount(), 1u) << "a change survives the frames until it is rebuilt";
    // The rebuild takes the waiting change along with its request, so the pending count falls to 0
    // as the request count rises to 1. Values set before a rebuild therefore arrive together with
    // it.
    material.RebuildTextures();
    EXPECT_EQ(m_System->GetPendingInputCount(), 0u);
    EXPECT_EQ(m_System->GetRequestCount(), 1u);
    material.RebuildTextures();
    EXPECT_EQ(m_System->GetRequestCount(), 1u) << "one request per material";

    // Quitting drops the requests (the worker may have taken this one first; the null engine
    // generates nothing for it either way).
    m_System->Update(true);
    m_System->WaitFinished(nullptr);
    EXPECT_EQ(m_System->GetRequestCount(), 0u);
    EXPECT_TRUE(m_System->IsIdle());
}

TEST_F(SubstanceSystemTest, ReleasingRemovesEveryTraceOnce)
{
    StartSystem();
    ProceduralFixtureOptions options;
    options.loadingBehavior = ProceduralMaterial::kLoadingDoNothing;
    options.flags = ProceduralMaterial::kFlagAnimated;
    ProceduralFixture& fixture = Make(options);
    ProceduralMaterial* material = fixture.material;
    EXPECT_TRUE(m_System->IsAnimated(material));
    // The material now has a trace in three places: the animated list, the finished queue and the
    // loading queue. Releasing it must clear them all, because an item left behind would still
    // point to the material.
    m_System->PostFinished(FinishedItem(material, fixture.textures[0]));
    m_System->QueueLoading(material);
    EXPECT_FALSE(m_System->IsCurrentWorkDone());
    // Work is compared with the current stamp. Advancing it turns both queued items into older
    // work, so the current work counts as done although they are still queued.
    m_System->AdvanceStamp();
    EXPECT_TRUE(m_System->IsCurrentWorkDone()) << "older work is not waited for";

    m_System->ReleaseMaterial(material);
    EXPECT_TRUE(material->HasFlag(ProceduralMaterial::kFlagReleased));
    EXPECT_FALSE(m_System->IsAnimated(material));
    EXPECT_EQ(m_System->GetFinishedCount(), 0u);
    EXPECT_EQ(m_System->GetLoadingQueueCount(), 0u);
    // A second release finds nothing left to remove and must leave the system idle.
    m_System->ReleaseMaterial(material);
    EXPECT_TRUE(m_System->IsIdle());
}

TEST_F(SubstanceSystemTest, AnEngineLinksGeneratesAndUploads)
{
    FlatSubstanceEngine& engine = InstallFlatEngine();
    // The engine reports one input with identifier 7, the same identifier as "Hue". Linking
    // matches the two and gives the material's input the index 0 in the engine's list.
    engine.inputIdentifiers = {7};
    StartSystem();
    ProceduralFixtureOptions options;
    options.inputs = {MakeSubstanceInput("Hue", kSubstanceInputFloat, 7)};
    ProceduralFixture& fixture = Make(options);
    m_System->WaitFinished(nullptr);

    ProceduralMaterial& material = *fixture.material;
    ASSERT_NE(material.GetHandleRecord(), nullptr);
    EXPECT_FALSE(material.HasFlag(ProceduralMaterial::kFlagUnusable));
    EXPECT_EQ(material.GetHandleRecord()->references, 1);
    EXPECT_EQ(material.GetInputs()[0].internalIndex, 0u);
    // The lists are compared whole, so the order counts: outputs are declared and sources selected
    // before the link, the linker's handle goes before its context, and the generation handle is
    // made only after both are released. Rendering comes last, one call for each of the two
    // outputs.
    const std::vector<std::string> expected = {
        "linker context 65537 19",
        "callback 4",
        "linker handle",
        "push 3",
        "output 100 format 0 mips 0 2 source 10",
        "output 101 format 0 mips 0 2 source 11",
        "select 2 0",
        "select 1 10",
        "select 1 11",
        "link",
        "release linker handle",
        "release linker context",
        "generation handle 8",
        "render 100",
        "render 101",
    };
    EXPECT_EQ(engine.Trace(), expected);
    for (ProceduralTexture* texture : fixture.textures)
    {
        EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadGenerated);
        EXPECT_EQ(texture->GetDataWidth(), 4);
        EXPECT_EQ(texture->CountMipmaps(), 3);
    }
    const RecordedTextureUpload& upload = m_Device->uploads.back();
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.mipCount, 3);
    // Three levels of a 4 x 4 image hold 16 + 4 + 1 = 21 pixels, or 84 bytes.
    EXPECT_EQ(upload.bytes.size(), (size_t)(16 + 4 + 1) * 4);
    EXPECT_EQ(upload.bytes[0], 10);
}

TEST_F(SubstanceSystemTest, LinkingFailuresMarkTheMaterial)
{
    FlatSubstanceEngine& engine = InstallFlatEngine();
    // The engine is told to fail before the system starts. The material itself queues nothing, so
    // the direct call below is the one that meets the failure.
    engine.failLink = true;
    StartSystem();
    ProceduralFixtureOptions options;
    options.loadingBehavior = ProceduralMaterial::kLoadingDoNothing;
    ProceduralFixture& fixture = Make(options);
    LogCapture log;
    {
        // The mutex is held around the direct PackSubstances call and let go before the results
        // are read.
        Mutex::AutoLock lock(GetSubstanceInputMutex());
        PackSubstances({fixture.material});
    }
    EXPECT_TRUE(fixture.material->HasFlag(ProceduralMaterial::kFlagUnusable));
    // A failed link must leave no handle record behind, since a record makes a material look
    // linked.
    EXPECT_EQ(fixture.material->GetHandleRecord(), nullptr);
    EXPECT_TRUE(log.Contains("Failed to pack substances (substanceLinkerHandleLink)"));
}

TEST_F(SubstanceSystemTest, PackageOwnedDataIsLinkedOnce)
{
    FlatSubstanceEngine& engine = InstallFlatEngine();
    StartSystem();
    ProceduralFixtureOptions options;
    options.loadingBehavior = ProceduralMaterial::kLoadingDoNothing;
    options.flags = ProceduralMaterial::kFlagPackageOwnsData;
    ProceduralFixture& fixture = Make(options);
    // The lock lasts to the end of the test body and is released before TearDown destroys the
    // fixtures and the system.
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    PackSubstances({fixture.material});
    ASSERT_NE(fixture.material->GetHandleRecord(), nullptr);
    EXPECT_TRUE(fixture.package->IsLinkedBinaryDataAvailable("graph"));
    // This drops the material's handle but leaves the package's linked data, which the second pack
    // is expected to find.
    fixture.material->ReleaseHandle();
    // Emptying the trace limits the count below to the second pack. The first one did link.
    engine.ClearTrace();
    PackSubstances({fixture.material});
    ASSERT_NE(fixture.material->GetHandleRecord(), nullptr);
    const std::vector<std::string> trace = engine.Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "link"), 0) << "the package's copy serves";
    // Equal pointers show that the handle uses the package's own bytes instead of a copy, so those
    // bytes have to live as long as the handle.
    EXPECT_EQ(fixture.material->GetHandleRecord()->data, fixture.package->GetLinkedBinaryData("graph"));
}

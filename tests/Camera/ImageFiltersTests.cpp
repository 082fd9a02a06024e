/*
 * Checks the bookkeeping of the image-filter lists without drawing anything. One test adds filters
 * out of order and verifies that they are sorted by the position of their script on the game
 * object, split into a final and an opaque list, and removed by script and callback together. The
 * other turns render textures off in the global device capabilities and verifies that preparing
 * yields no target and one log message. The callbacks are empty because no test runs the chain.
 */
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"

#include <gtest/gtest.h>

namespace
{
void FirstTestImageFilter(Component*, RenderTexture*, RenderTexture*) {}
void SecondTestImageFilter(Component*, RenderTexture*, RenderTexture*) {}
} // namespace

TEST(ImageFilters, FiltersFollowTheOrderOfTheirScripts)
{
    GameObject* gameObject = CreateGameObjectWithComponents(
        "filtered", {"Transform", "MonoBehaviour", "MonoBehaviour", "MonoBehaviour"});
    ASSERT_NE(gameObject, nullptr);
    ASSERT_EQ(gameObject->GetComponentCount(), 4);
    // Component 0 is the Transform, so the scripts sit at indices 1 to 3. The cast is unchecked
    // and fits only those.
    auto script = [&](int index)
    { return static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(index)); };

    ImageFilters filters;
    // Enabled last first: the list still runs in component order.
    filters.AddImageFilter(ImageFilter{script(3), &FirstTestImageFilter, false, false});
    filters.AddImageFilter(ImageFilter{script(1), &FirstTestImageFilter, false, false});
    filters.AddImageFilter(ImageFilter{script(2), &SecondTestImageFilter, false, false});
    // The same script and callback as the line before, but with both flags set: it goes to the
    // opaque list and leaves the final list at three.
    filters.AddImageFilter(ImageFilter{script(2), &SecondTestImageFilter, true, true});
    ASSERT_EQ(filters.GetFinalFilters().size(), 3u);
    EXPECT_EQ(filters.GetFinalFilters()[0].script, script(1));
    EXPECT_EQ(filters.GetFinalFilters()[1].script, script(2));
    EXPECT_EQ(filters.GetFinalFilters()[2].script, script(3));
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);

    // Removal takes every entry of the script and callback, from both lists.
    filters.RemoveImageFilter(ImageFilter{script(2), &SecondTestImageFilter, false, false});
    EXPECT_EQ(filters.GetFinalFilters().size(), 2u);
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
    // script(1) was added with the first callback, so this pair matches no entry.
    filters.RemoveImageFilter(ImageFilter{script(1), &SecondTestImageFilter, false, false});
    EXPECT_EQ(filters.GetFinalFilters().size(), 2u) << "another callback stays";
    DestroyObjectImmediate(gameObject);
}

TEST(ImageFilters, WithoutRenderTexturesTheCameraRendersUnfiltered)
{
    // The capabilities are global, so a full copy is kept and written back at the end for the
    // tests that follow.
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().hasRenderTextures = false;
    ImageFilters filters;
    filters.Prepare(false, false, 1);
    EXPECT_EQ(filters.GetFirstTarget(), nullptr) << "no filters, not forced: nothing to prepare";
    filters.AddImageFilter(ImageFilter{nullptr, &FirstTestImageFilter, false, false});
    LogCapture log;
    filters.Prepare(false, false, 1);
    // The second call forces the chain, and even then no target is made and the message is not
    // logged again.
    filters.Prepare(true, false, 1);
    EXPECT_EQ(filters.GetFirstTarget(), nullptr);
    int reported = 0;
    for (const auto& entry : log.Entries())
        reported += entry.message ==
                    "can't use image filters (npot-RT are not supported or RT are disabled completely)";
    EXPECT_EQ(reported, 1) << "once per run";
    GetDeviceCapabilities() = saved;
}

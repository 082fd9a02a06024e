/*
 * Checks the rule that decides whether light pre-pass rendering is available. Every row starts
 * from a set of capabilities that passes, spoils at most one of them, and compares the derived
 * flag.
 */
#include "Runtime/GfxDevice/DeviceCapabilities.h"

#include <gtest/gtest.h>

TEST(DeviceCapabilitiesTest, LightPrePassNeedsEveryFeatureAndEnoughMemory)
{
    struct Row
    {
        const char* name;
        void (*change)(DeviceCapabilities&);
        int physicalMB;
        bool expected;
    };
    // A memory size of 0 means unknown and does not rule the feature out; 450 MB is the lowest
    // known size that passes.
    const Row rows[] = {
        {"all there", [](DeviceCapabilities&) {}, 1024, true},
        {"memory unknown", [](DeviceCapabilities&) {}, 0, true},
        {"exactly 450 MB", [](DeviceCapabilities&) {}, 450, true},
        {"too little memory", [](DeviceCapabilities&) {}, 449, false},
        {"shader level 20", [](DeviceCapabilities& c) { c.shaderLevel = 20; }, 1024, false},
        {"no render textures", [](DeviceCapabilities& c) { c.hasRenderTextures = false; }, 1024, false},
        {"no depth format", [](DeviceCapabilities& c) { c.renderTextureFormats[1] = false; }, 1024, false},
        {"no depth-stencil textures", [](DeviceCapabilities& c) { c.hasDepthStencilTextures = false; }, 1024,
         false},
        {"one-sided stencil", [](DeviceCapabilities& c) { c.hasTwoSidedStencil = false; }, 1024, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so one row's change cannot leak into the next.
        DeviceCapabilities caps;
        caps.shaderLevel = 30;
        caps.hasRenderTextures = caps.hasDepthStencilTextures = caps.hasTwoSidedStencil = true;
        caps.renderTextureFormats[1] = true;
        row.change(caps);
        DeriveLightPrePassSupport(caps, row.physicalMB);
        EXPECT_EQ(caps.hasLightPrePass, row.expected);
    }
}

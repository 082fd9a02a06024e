/*
 * Checks the get and set functions through which twelve engine module interfaces are reached. One
 * table-driven test puts an object of each interface into its slot, reads it back and takes it out
 * again. The other two look at what the getters answer while nothing is installed, and at the
 * audio slot's extra pointer getter. The slots outlive a test, so a test that installs an object
 * also removes it, and the null form checks rely on that.
 */
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Modules/IFonts.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Modules/IParticles.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Modules/IRenderers.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Modules/IShaders.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Modules/ITextures.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Interface types are erased to void pointers so that unrelated interfaces fit in one array; the
// lambdas made below cast back to the real type.
struct ModuleSeamRow
{
    const char* name;
    std::function<const void*()> get;
    std::function<const void*(void*)> set;
    void* implementation;
};

template <class Interface>
ModuleSeamRow MakeModuleSeamRow(const char* name, Interface& (*get)(), Interface* (*set)(Interface*))
{
    // The template gives one static object per Interface, so its address outlives the returned
    // row. Interface must be constructible without arguments.
    static Interface s_Implementation;
    return ModuleSeamRow{name, [get] { return static_cast<const void*>(&get()); },
                         [set](void* implementation)
                         { return static_cast<const void*>(set(static_cast<Interface*>(implementation))); },
                         &s_Implementation};
}
} // namespace

// Each module's accessors share one slot: what is installed is what is read, and the install
// hands it back when the null form returns.
TEST(ModuleSeams, EachInstallIsReadBackAndRestored)
{
    const ModuleSeamRow rows[] = {
        MakeModuleSeamRow<IAudio>("audio", &GetAudio, &SetIAudio),
        MakeModuleSeamRow<IPhysics>("physics", &GetPhysics, &SetIPhysics),
        MakeModuleSeamRow<IPhysics2D>("2D physics", &GetPhysics2D, &SetIPhysics2D),
        MakeModuleSeamRow<IScripting>("scripting", &GetScripting, &SetScripting),
        MakeModuleSeamRow<IGUI>("GUI", &GetGUI, &SetGUI),
        MakeModuleSeamRow<IFonts>("fonts", &GetFonts, &SetFonts),
        MakeModuleSeamRow<IShaders>("shaders", &GetShaders, &SetShaders),
        MakeModuleSeamRow<ITextures>("textures", &GetTextures, &SetTextures),
        MakeModuleSeamRow<ICameras>("cameras", &GetCameras, &SetCameras),
        MakeModuleSeamRow<IRenderers>("renderers", &GetRenderers, &SetRenderers),
        MakeModuleSeamRow<IParticles>("particles", &GetParticles, &SetParticles),
        MakeModuleSeamRow<ITerrainManager>("terrain", &GetTerrainManager, &SetTerrainManager),
    };
    for (const ModuleSeamRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const void* nullForm = row.get();
        ASSERT_NE(nullForm, row.implementation);
        // The setter returns null for an empty slot, not the address of the null form that the
        // getter has just returned.
        EXPECT_EQ(row.set(row.implementation), nullptr);
        EXPECT_EQ(row.get(), row.implementation);
        EXPECT_EQ(row.set(nullptr), row.implementation);
        // The null form must be the same object as before the install, since addresses are
        // compared, not behaviour.
        EXPECT_EQ(row.get(), nullForm);
    }
}

TEST(ModuleSeams, NullFormsAnswerNothingThere)
{
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetPhysics2D().ConvertNativeCollision2DToMono(nullptr), nullptr);
    // The player runs without scripts: starting the runtime succeeds without one.
    EXPECT_TRUE(GetScripting().StartRuntime("Data/Managed"));
    EXPECT_FALSE(GetGUI().IsTextFieldFocused());
    EXPECT_EQ(GetGUI().GetMouseUsed(), 0);
    EXPECT_FALSE(GetCameras().IsStereoscopicOutput());
    EXPECT_FALSE(GetCameras().HasLODManager());
    // The height is an output argument; only the false result is checked, not what is left in it.
    float height = 0;
    EXPECT_FALSE(GetTerrainManager().InterpolateHeightAt(nullptr, Vector3f::zero, Vector3f::zero, height));
    EXPECT_EQ(GetTerrainManager().GetHeightmap(nullptr), nullptr);
}

TEST(ModuleSeams, TheAudioSlotSaysWhetherAudioIsThere)
{
    IAudio audio;
    EXPECT_EQ(SetIAudio(&audio), nullptr);
    // The pointer getter tells an empty slot from a filled one, which the reference getter cannot
    // do because it has to return some object.
    EXPECT_EQ(GetIAudio(), &audio);
    EXPECT_EQ(&GetAudio(), &audio);
    EXPECT_EQ(SetIAudio(nullptr), &audio);
    EXPECT_EQ(GetIAudio(), nullptr);
}

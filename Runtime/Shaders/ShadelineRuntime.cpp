/*
 * Starts and stops the process-wide state behind shader properties and lends the device layer a
 * way into it. InitializeShadeline sets the maximum LOD and then runs
 * InitializeShadelineProperties, which builds the global sheet and the texture environments before
 * it installs the lookups. Each of the two steps has its own flag, so the property system can come
 * up first and alone. ShutdownShadeline clears both flags, after which the whole start-up can run
 * again.
 */
#include "Runtime/Shaders/ShadelineRuntime.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnvState.h"

#include <climits>

namespace
{
// The device layer's access to the sheets and names of this runtime.
class ShadelinePropertyAccess : public IShaderProperties
{
  public:
    int PropertyIDFromName(const char* name) override { return FastPropertyName::GetID(name); }
    const char* PropertyNameFromID(int id) override { return FastPropertyName::GetName(id); }
    // The lookups are static and take the sheet as an argument, so one access object serves every
    // sheet; source is passed through for the lookup to fill.
    const float* LookupFloat(const Shadeline::PropertySheet* sheet, int id, PropertySource& source) override
    {
        return Shadeline::PropertySheet::LookupFloat(sheet, id, source);
    }
    const Vector4f* LookupVector(const Shadeline::PropertySheet* sheet, int id,
                                 PropertySource& source) override
    {
        return Shadeline::PropertySheet::LookupVector(sheet, id, source);
    }
    const float* LookupMatrix(const Shadeline::PropertySheet* sheet, int id, int wanted, int& count,
                              PropertySource& source) override
    {
        return Shadeline::PropertySheet::LookupMatrix(sheet, id, wanted, count, source);
    }
    const int* LookupBuffer(const Shadeline::PropertySheet* sheet, int id, PropertySource& source) override
    {
        return Shadeline::PropertySheet::LookupBuffer(sheet, id, source);
    }
    const void* PrepareTextureBinding(const Shadeline::PropertySheet* sheet, int id, int dimension,
                                      int matrixProperty, TexEnvBinding& binding, PropertySource& source,
                                      PropertySource& scaleOffsetSource) override
    {
        // The result is used without a null test, so this relies on LookupTexEnv answering with
        // some environment for any id and dimension.
        Shadeline::TexEnvState* state = Shadeline::PropertySheet::LookupTexEnv(sheet, id, dimension, source);
        state->PrepareBinding(id, matrixProperty, sheet, binding);
        // Where the environment's "_ST" vector lives: built-in and default environments have none.
        const Shadeline::PropertySheet* owner = state->GetSheet();
        // This can differ from source, which LookupTexEnv reports for the texture itself: here
        // only the sheet that owns the environment counts. No owner gives kPropertySourceDefault,
        // the global sheet gives kPropertySourceGlobal, and any other owner gives
        // kPropertySourceSheet.
        scaleOffsetSource = !owner                                         ? kPropertySourceDefault
                            : owner == Shadeline::GetGlobalPropertySheet() ? kPropertySourceGlobal
                                                                           : kPropertySourceSheet;
        return state;
    }
};

struct ShadelineRuntimeState
{
    // Declared before provided, so it is destroyed after it: the object handed out outlives its
    // installer.
    ShadelinePropertyAccess access;
    // Provides the access for the runtime's life.
    ModuleInstaller provided;
    bool initialized = false;
    bool runtimeInitialized = false;
};

ShadelineRuntimeState& GetShadelineRuntimeState()
{
    static ShadelineRuntimeState state;
    return state;
}
} // namespace

namespace Shadeline
{
void InitializeShadeline()
{
    ShadelineRuntimeState& state = GetShadelineRuntimeState();
    if (state.runtimeInitialized)
        return;
    // Set before the work, so a call that comes back here during start-up returns at once.
    state.runtimeInitialized = true;
    // The largest int, so the global maximum rules out no LOD until someone lowers it.
    SetGlobalMaximumShaderLOD(INT_MAX);
    InitializeShadelineProperties();
}

void InitializeShadelineProperties()
{
    ShadelineRuntimeState& state = GetShadelineRuntimeState();
    if (state.initialized)
        return;
    state.initialized = true;
    CreateGlobalPropertySheet();
    // Called for their effect only: asking for each environment now creates it here and not in the
    // middle of a draw.
    for (int i = 0; i < kTexDimCount; ++i)
        GetDefaultTexEnv(i);
    for (int i = 0; i < kShaderTexEnvParamCount; ++i)
        GetBuiltinTexEnv(i);
    // Last, so the device layer gets its lookups only when the sheet and environments they read
    // exist. The address stays valid because the state is a function-local static.
    state.provided.Provide(&SetShaderProperties, static_cast<IShaderProperties*>(&state.access));
}

bool IsShadelinePropertiesInitialized()
{
    return GetShadelineRuntimeState().initialized;
}

namespace
{
// The property-name, shader-tag and keyword registries; their IDs start again after this.
void ClearShadelineRegistries()
{
    FastPropertyName::Cleanup();
    ClearShaderTags();
    CleanupShaderKeywords();
}
} // namespace

void ShutdownShadeline()
{
    ShadelineRuntimeState& state = GetShadelineRuntimeState();
    ReleaseGlobalPropertySheet();
    DestroyDefaultTexEnvs();
    state.provided.Uninstall();
    state.initialized = false;
    state.runtimeInitialized = false;
    ResetGrabTextures();
    // After the sheet and the environments, which are looked up by these IDs. An ID kept from
    // before this call may name something else afterwards.
    ClearShadelineRegistries();
    ClearShadelineParseState();
}
} // namespace Shadeline

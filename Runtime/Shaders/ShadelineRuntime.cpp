#include "Runtime/Shaders/ShadelineRuntime.h"

#include "Runtime/GfxDevice/GfxDevice.h"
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

#include <memory>

namespace
{
// The device layer's access to the sheets and names of this runtime.
class ShadelinePropertyAccess : public IShaderProperties
{
  public:
    int PropertyIDFromName(const char* name) override { return FastPropertyName::GetID(name); }
    const char* PropertyNameFromID(int id) override { return FastPropertyName::GetName(id); }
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
        Shadeline::TexEnvState* state = Shadeline::PropertySheet::LookupTexEnv(sheet, id, dimension, source);
        state->PrepareBinding(id, matrixProperty, sheet, binding);
        // Where the environment's "_ST" vector lives: built-in and default environments have none.
        const Shadeline::PropertySheet* owner = state->GetSheet();
        scaleOffsetSource = !owner                                         ? kPropertySourceDefault
                            : owner == Shadeline::GetGlobalPropertySheet() ? kPropertySourceGlobal
                                                                           : kPropertySourceSheet;
        return state;
    }
};

struct ShadelinePropertyGlobals
{
    Shadeline::PropertySheet* globalSheet = nullptr;
    std::unique_ptr<Shadeline::TexEnvState> defaultTexEnvs[kTexDimCount];
    std::unique_ptr<Shadeline::TexEnvState> builtinTexEnvs[kShaderTexEnvParamCount];
    ShadelinePropertyAccess access;
    // Provides the access for the runtime's life.
    ModuleInstaller provided;
    bool initialized = false;
    bool runtimeInitialized = false;
};

ShadelinePropertyGlobals& GetShadelinePropertyGlobals()
{
    static ShadelinePropertyGlobals globals;
    return globals;
}

BuiltinShaderParamValues& GetFallbackBuiltinParamValues()
{
    static BuiltinShaderParamValues values;
    return values;
}
} // namespace

namespace Shadeline
{
void InitializeShadeline()
{
    ShadelinePropertyGlobals& globals = GetShadelinePropertyGlobals();
    if (globals.runtimeInitialized)
        return;
    globals.runtimeInitialized = true;
    SetGlobalMaximumShaderLOD(INT_MAX);
    InitializeShadelineProperties();
}

void InitializeShadelineProperties()
{
    ShadelinePropertyGlobals& globals = GetShadelinePropertyGlobals();
    if (globals.initialized)
        return;
    globals.initialized = true;
    globals.globalSheet = new PropertySheet();
    for (int i = 0; i < kTexDimCount; ++i)
        GetDefaultTexEnv(i);
    for (int i = 0; i < kShaderTexEnvParamCount; ++i)
        GetBuiltinTexEnv(i);
    globals.provided.Provide(&SetShaderProperties, static_cast<IShaderProperties*>(&globals.access));
}

bool IsShadelinePropertiesInitialized()
{
    return GetShadelinePropertyGlobals().initialized;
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
    ShadelinePropertyGlobals& globals = GetShadelinePropertyGlobals();
    if (PropertySheet* sheet = globals.globalSheet)
    {
        globals.globalSheet = nullptr;
        sheet->Release();
    }
    for (int i = kTexDimCount - 1; i >= 0; --i)
        globals.defaultTexEnvs[i].reset();
    for (int i = kShaderTexEnvParamCount - 1; i >= 0; --i)
        globals.builtinTexEnvs[i].reset();
    globals.provided.Uninstall();
    globals.initialized = false;
    globals.runtimeInitialized = false;
    ResetGrabTextures();
    ClearShadelineRegistries();
    ClearShadelineParseState();
}

PropertySheet* GetGlobalPropertySheet()
{
    return GetShadelinePropertyGlobals().globalSheet;
}

TexEnvState& GetDefaultTexEnv(int dimension)
{
    if (dimension < 0 || dimension >= kTexDimCount)
        dimension = kTexDimAny;
    std::unique_ptr<TexEnvState>& state = GetShadelinePropertyGlobals().defaultTexEnvs[dimension];
    if (!state)
        state = std::make_unique<TexEnvState>(dimension);
    return *state;
}

TexEnvState* GetBuiltinTexEnv(int index)
{
    if (index < 0 || index >= kShaderTexEnvParamCount)
        return nullptr;
    std::unique_ptr<TexEnvState>& state = GetShadelinePropertyGlobals().builtinTexEnvs[index];
    if (!state)
        state = std::make_unique<TexEnvState>();
    return state.get();
}

BuiltinShaderParamValues& GetBuiltinParamValuesForLookup()
{
    if (GfxDevice* device = PeekGfxDevice())
        return device->GetBuiltinParamValues();
    return GetFallbackBuiltinParamValues();
}
} // namespace Shadeline

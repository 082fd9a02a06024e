/*
 * Gives a state record its starting values. The constructor delegates to InitPassStateDefaults, so
 * a fresh record and one reset in place get the same settings. The function writes through a
 * reference and leaves the name as it was.
 */
#include "Runtime/Shaders/PassStateRecord.h"

#include "Runtime/Shaders/FastPropertyName.h"

namespace Shadeline
{
namespace
{
// Runs for each of the three sides, so one that the shader text never mentions still holds a
// complete set of operations.
void SetStencilSideDefaults(PassStateStencilSide& side)
{
    side.pass = FloatParam(0.0f);
    side.fail = FloatParam(0.0f);
    side.zFail = FloatParam(0.0f);
    side.comparison = FloatParam(8.0f);
}
} // namespace

PassStateRecord::PassStateRecord()
{
    InitPassStateDefaults(*this);
}

void InitPassStateDefaults(PassStateRecord& record)
{
    record.depthFunc = FloatParam(4.0f);
    record.depthWrite = FloatParam(1.0f);
    record.alphaTestFunc = FloatParam(0.0f);
    record.alphaTestRef = FloatParam(0.0f);
    record.shininess = FloatParam(0.0f);
    record.cullMode = FloatParam(2.0f);
    record.offsetFactor = FloatParam(0.0f);
    record.offsetUnits = FloatParam(0.0f);
    record.lighting = 0;
    record.alphaToMask = FloatParam(0.0f);
    record.blendSrc = FloatParam(1.0f);
    record.blendDst = FloatParam(0.0f);
    record.blendSrcAlpha = FloatParam(1.0f);
    record.blendDstAlpha = FloatParam(0.0f);
    record.blendOp = FloatParam(0.0f);
    record.blendOpAlpha = FloatParam(0.0f);
    record.colorMask = FloatParam(15.0f);
    // The last component, 1, differs from the rest, so each colour is assigned whole; a zeroed
    // vector would not do.
    for (VectorParam* vector :
         {&record.color, &record.diffuse, &record.ambient, &record.specular, &record.emission})
        *vector = VectorParam(0.0f, 0.0f, 0.0f, 1.0f);
    record.separateSpecular = 0;
    SetStencilSideDefaults(record.stencilBoth);
    SetStencilSideDefaults(record.stencilFront);
    SetStencilSideDefaults(record.stencilBack);
    record.stencilReadMask = FloatParam(255.0f);
    record.stencilWriteMask = FloatParam(255.0f);
    record.stencilRef = FloatParam(0.0f);
    // The four fog values are property references, not literals, so they are read by ID when the
    // state is used. Building a record therefore needs a working property name table.
    record.fogStart = FloatParam::Property(FastPropertyName::GetID("vorna_FogStart"));
    record.fogEnd = FloatParam::Property(FastPropertyName::GetID("vorna_FogEnd"));
    record.fogDensity = FloatParam::Property(FastPropertyName::GetID("vorna_FogDensity"));
    record.fogColor = VectorParam::Property(FastPropertyName::GetID("vorna_FogColor"));
    record.fogMode = -1;
    record.gpuProgramID = -1;
    record.colorMaterial = 0;
    record.channelBindings.Reset();
    record.tags.clear();
    record.lod = 0;
}
} // namespace Shadeline

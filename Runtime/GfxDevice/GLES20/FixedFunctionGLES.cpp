/*
 * Turns a fixed-function state key into GLSL ES source for a vertex and a fragment shader, and
 * wraps the linked pair as a program whose uniforms can be set from the built-in values. Both
 * generators are pure functions of the key, the version and the buffer option, so equal keys give
 * equal text; the comparison functors rank keys by just the fields a given stage depends on. The
 * two sources meet through varying names, and the program finds attributes, samplers and built-in
 * values by the names the generators wrote. A name changed in one place must therefore change in
 * the others.
 */
#include "Runtime/GfxDevice/GLES20/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <tuple>

namespace
{
const char* const kFFLightColorNames[4] = {"vorna_LightColor0", "vorna_LightColor1", "vorna_LightColor2",
                                           "vorna_LightColor3"};
const char* const kFFLightPositionNames[4] = {"vorna_LightPosition0", "vorna_LightPosition1",
                                              "vorna_LightPosition2", "vorna_LightPosition3"};
const char* const kFFSpotDirectionNames[4] = {"vorna_SpotDirection0", "vorna_SpotDirection1",
                                              "vorna_SpotDirection2", "vorna_SpotDirection3"};
const char* const kFFLightAttenNames[4] = {"vorna_LightAtten0", "vorna_LightAtten1", "vorna_LightAtten2",
                                           "vorna_LightAtten3"};

// texMatrixBits holds two bits per stage: the low one routes the coordinate through the texture
// matrix, the high one adds a division by w in the vertex shader. Stage 2, for example, owns bits
// 4 and 5.
bool FFStageUsesMatrix(const FFProgramKey& key, int stage)
{
    return (key.texMatrixBits >> (2 * stage)) & 1;
}

bool FFStageIsCube(const FFProgramKey& key, int stage)
{
    return (key.cubeMask >> stage) & 1;
}

// Decides whether the vertex shader declares the modelview matrix and computes eyePosition. Spot
// and point lights need it for their distance, and texgen mode 4 for its reflection vector;
// everything else works without that extra matrix product.
bool FFNeedsEyePosition(const FFProgramKey& key)
{
    if ((key.flags & kFFLighting) && key.lightCount > 0 && !(key.flags & kFFAllLightsDirectional))
        return true;
    for (int k = 0; k < key.stageCount; ++k)
        if (key.texGenModes[k] == 4)
            return true;
    return false;
}

// A cube stage reads its matrix whether or not the key routes it through one, so it is declared.
bool FFDeclaresTextureMatrix(const FFProgramKey& key, int stage)
{
    return FFStageUsesMatrix(key, stage) || FFStageIsCube(key, stage);
}

// Writes one operand as a parenthesised source plus a swizzle. Modifiers 0 to 3 mean colour,
// alpha, one minus colour and one minus alpha; part 0 is the whole vector, 1 is rgb, 2 is alpha.
// Modifier 3 with part 1 on source 1 gives "(vec4(1.0) - texture).aaa". The swizzle stands outside
// the parentheses so that it applies after the subtraction.
void EmitCombinerSource(std::ostringstream& out, int stage, int part, int modifier, int source)
{
    out << "(";
    if (modifier == 2 || modifier == 3)
        out << "vec4(1.0) - ";
    switch (source)
    {
    case 0:
        out << "prev";
        break;
    case 1:
        out << "texture";
        break;
    case 2:
        out << "_glesTextureEnvColor" << stage;
        break;
    case 3:
        out << "v_color";
        break;
    default:
        PrintConsole("Error: Unsupported combiner source %d\n", source);
        out << "vec4(1.0)";
        break;
    }
    out << ")";
    if (modifier < 0 || modifier > 3)
        return;
    const bool alpha = modifier == 1 || modifier == 3;
    if (part == 0)
        out << (alpha ? ".aaaa" : ".rgba");
    else if (part == 1)
        out << (alpha ? ".aaa" : ".rgb");
    else
        out << ".a";
}

// Writes one assignment to color from a packed word. From the low bits up it holds source B (2
// bits), modifier B (6), operation (8), source A (2), modifier A (6) and scale (8). For stage 0
// and part 0, 0x02010102 unpacks to B = 2, operation 1, A = 1 and scale 2, and yields "color =
// (texture).rgba * (_glesTextureEnvColor0).rgba * float(2.0);".
void EmitCombiner(std::ostringstream& out, int stage, uint32_t word, int part)
{
    const int sourceB = word & 3, modifierB = (word >> 2) & 0x3F;
    const int sourceA = (word >> 16) & 3, modifierA = (word >> 18) & 0x3F;
    const int scale = (word >> 24) & 0xFF;
    const int operation = (word >> 8) & 0xFF;
    // Source C shares its bits with the operation byte, so it has meaning only when bit 15 marks a
    // three-operand function. C is read through its alpha in both cases; bit 11 selects one minus
    // alpha.
    const int sourceC = (word >> 8) & 3;
    const int modifierC = (word >> 11) & 1 ? 3 : 1;
    int op = operation;
    // Numbered from 100 to stay clear of the two-operand cases in the switch below.
    enum
    {
        kLerp = 100,
        kMultiplyAdd,
        kMultiplySubtract
    };
    // Bit 15 replaces the operation byte by a function in bits 13 and 14: 1 is A * C + B, 3 is A *
    // C - B, and 0 interpolates. Function 2 has no counterpart here, so it is logged and
    // interpolates too.
    if (word & 0x8000)
    {
        const int function = (word >> 13) & 3;
        if (function == 2)
            ErrorString("Combiner function not supported by OpenGLES, defaulting to LERP!");
        op = function == 1 ? kMultiplyAdd : function == 3 ? kMultiplySubtract : kLerp;
    }
    // A dot product fills the whole colour: no alpha statement of its own.
    if (op == 6 || op == 7)
    {
        if (part == 2)
            return;
        // Must happen before the suffix and type are picked below: part 0 makes the statement
        // assign a full vec4, even when the caller asked for rgb alone. A separate alpha statement
        // that follows can still overwrite the alpha.
        part = 0;
    }
    static const char* const kSuffix[3] = {"", ".rgb", ".a"};
    static const char* const kType[3] = {"vec4", "vec3", "float"};
    const char* type = kType[part];
    out << "        color" << kSuffix[part] << " = ";
    auto a = [&](int p) { EmitCombinerSource(out, stage, p, modifierA, sourceA); };
    auto b = [&](int p) { EmitCombinerSource(out, stage, p, modifierB, sourceB); };
    auto c = [&](int p) { EmitCombinerSource(out, stage, p, modifierC, sourceC); };
    switch (op)
    {
    case 0:
        a(part);
        break;
    case 1:
        a(part);
        out << " * ";
        b(part);
        break;
    case 2:
        out << "(";
        a(part);
        out << " + ";
        b(part);
        out << ")";
        break;
    case 3:
        out << "(";
        a(part);
        out << " + ";
        b(part);
        out << " - " << type << "(0.5))";
        break;
    case 4:
        out << "(";
        a(part);
        out << " - ";
        b(part);
        out << ")";
        break;
    // Operands in 0..1 stand for signed vectors in -1..1. Subtracting 0.5 from both and
    // multiplying the dot product by 4 equals the dot product of 2a - 1 and 2b - 1: with both at
    // (0.5, 0.5, 1.0) it is 4 * 0.25 = 1. This operation keeps the alpha of A, while operation 7
    // puts the dot product in alpha as well.
    case 6:
        out << type << "(vec3(4.0 * dot(";
        a(1);
        out << " - vec3(0.5), ";
        b(1);
        out << " - vec3(0.5))), ";
        a(2);
        out << ")";
        break;
    case 7:
        out << type << "(4.0 * dot(";
        a(1);
        out << " - vec3(0.5), ";
        b(1);
        out << " - vec3(0.5)))";
        break;
    // mix takes B first, so C = 0 yields B and C = 1 yields A. The weight is a single float, which
    // mix accepts for vec4, vec3 and float operands alike.
    case kLerp:
        out << "mix(";
        b(part);
        out << ", ";
        a(part);
        out << ", ";
        c(2);
        out << ")";
        break;
    case kMultiplyAdd:
        out << "(";
        a(part);
        out << " * ";
        c(part);
        out << " + ";
        b(part);
        out << ")";
        break;
    case kMultiplySubtract:
        out << "(";
        a(part);
        out << " * ";
        c(part);
        out << " - ";
        b(part);
        out << ")";
        break;
    default:
        ErrorString("Error: Unsupported combiner operation " + std::to_string(op) + "\n");
        out << type << "(1.0)";
        break;
    }
    // The factor is appended to the finished expression, which is why the sums and differences
    // above bring their own parentheses; without them it would scale just the last term.
    if (scale != 1)
        out << " * float(" << scale << ".0)";
    out << ";\n";
}

// Maps an active uniform's name to its index among the built-in vectors, or -1. GL reports struct
// members under dotted names, so the light model's ambient member is translated to the built-in
// name that carries the same value.
int FindFFBuiltinVector(const std::string& name)
{
    const std::string lookup = name == "_glesLightModel.ambient" ? "glstate_lightmodel_ambient" : name;
    for (int i = 0; i < kShaderVecParamCount; ++i)
    {
        const char* builtin = GetBuiltinVectorParamName(i);
        if (builtin && lookup == builtin)
            return i;
    }
    return -1;
}
} // namespace

// Fills the whole struct, any padding included, before the fields are zeroed one by one. operator<
// compares raw bytes, so two keys with the same state would differ if padding or unused stages
// held leftovers. Call it before filling in a key.
void ResetFFProgramKey(FFProgramKey& key)
{
    std::memset(&key, 0xFF, sizeof(key));
    std::memset(key.texGenModes, 0, sizeof(key.texGenModes));
    key.lightTypes = 0;
    key.texMatrixBits = 0;
    key.cubeMask = 0;
    key.flags = 0;
}

// Gives a consistent byte order, not a numeric one. Unlike the functors below it also sees the
// entries of stages beyond stageCount.
bool operator<(const FFProgramKey& a, const FFProgramKey& b)
{
    return std::memcmp(&a, &b, sizeof(FFProgramKey)) < 0;
}

namespace
{
// -1, 0 or 1: the listed values compared in order.
template <class... Values> int CompareFFFields(const std::tuple<Values...>& a, const std::tuple<Values...>& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares the stages in use, at most 8, and ignores leftovers in the rest. It reads the count
// from a alone, so callers must first have found both stage counts equal, as the three functors do
// by including stageCount in their fields.
int CompareFFStages(const FFProgramKey& a, const FFProgramKey& b, bool combiners)
{
    const int stages = std::min<int>(a.stageCount, 8);
    for (int k = 0; k < stages; ++k)
    {
        const int order =
            combiners
                ? CompareFFFields(std::make_tuple(a.texGenModes[k], a.colorCombiners[k], a.alphaCombiners[k]),
                                  std::make_tuple(b.texGenModes[k], b.colorCombiners[k], b.alphaCombiners[k]))
                : CompareFFFields(std::make_tuple(a.texGenModes[k]), std::make_tuple(b.texGenModes[k]));
        if (order != 0)
            return order;
    }
    return 0;
}
} // namespace

// Ranks keys by everything either generator reads, so keys that compare equal can share a linked
// program. The order is decided by the scalar fields first and by the stages only on a tie.
bool FFLinkedProgramLess::operator()(const FFProgramKey& a, const FFProgramKey& b) const
{
    auto fields = [](const FFProgramKey& k)
    {
        return std::make_tuple(k.lightTypes, k.texMatrixBits, k.cubeMask, k.stageCount, k.lightCount,
                               k.fogMode, (int8_t)k.alphaFunc, k.flags);
    };
    const int order = CompareFFFields(fields(a), fields(b));
    return order != 0 ? order < 0 : CompareFFStages(a, b, true) < 0;
}

// Leaves out the alpha function and the combiners, which GenerateFFVertexProgram never reads, so
// keys that differ only there can share a vertex shader. If that generator starts to read another
// key field, the field must be added here, or different sources would count as equal.
bool FFVertexShaderLess::operator()(const FFProgramKey& a, const FFProgramKey& b) const
{
    auto fields = [](const FFProgramKey& k)
    {
        return std::make_tuple(k.lightTypes, k.texMatrixBits, k.cubeMask, k.stageCount, k.lightCount,
                               k.fogMode, k.flags);
    };
    const int order = CompareFFFields(fields(a), fields(b));
    return order != 0 ? order < 0 : CompareFFStages(a, b, false) < 0;
}

// Leaves out lights, flags and texture matrix bits, because GenerateFFFragmentProgram reads none
// of them. Texgen modes stay in through CompareFFStages, since mode 2 changes the varying and its
// lookup. The same rule holds: a field the generator reads must be compared here.
bool FFFragmentShaderLess::operator()(const FFProgramKey& a, const FFProgramKey& b) const
{
    auto fields = [](const FFProgramKey& k)
    { return std::make_tuple(k.cubeMask, k.stageCount, k.fogMode, (int8_t)k.alphaFunc); };
    const int order = CompareFFFields(fields(a), fields(b));
    return order != 0 ? order < 0 : CompareFFStages(a, b, true) < 0;
}

// Builds the source in the order GLSL needs: declarations, then lighting helpers, then main.
// Uniform blocks need GLSL ES 3.00, so uniformBuffers must go with a version of at least 300.
// Stages beyond the eighth are ignored.
std::string GenerateFFVertexProgram(const FFProgramKey& key, int version, bool uniformBuffers)
{
    std::ostringstream out;
    const char* vary = version > 299 ? "out " : "varying ";
    const char* attr = version > 299 ? "in " : "attribute ";
    const bool eye = FFNeedsEyePosition(key);
    const bool lighting = key.flags & kFFLighting;
    const int stages = std::min<int>(key.stageCount, 8);
    if (version > 299)
        out << "#version " << version << " es\n";
    // In a uniform block the matrices are members: no "uniform" of their own.
    const char* member = uniformBuffers ? " " : "uniform ";
    const char* indent = "    ";
    if (uniformBuffers)
        out << "uniform _ffTransform {\n";
    out << indent << member << "highp mat4 glstate_matrix_mvp;\n";
    if (eye)
        out << indent << member << "highp mat4 glstate_matrix_modelview0;\n";
    if (uniformBuffers)
        out << "};\n";
    out << attr << "highp vec4 _glesVertex;\n" << attr << "mediump vec3 _glesNormal;\n";
    if (key.flags & kFFNoVertexColor)
        out << "uniform lowp vec4 _glesFFColor;\n";
    else
        out << attr << "lowp vec4 _glesColor;\n";
    out << vary << "lowp vec4 v_color;\n";
    if (key.fogMode > 0)
        out << "uniform highp vec4 _glesFogParams;\n"
            << "uniform lowp vec4 _glesFogColor;\n"
            << vary << "lowp vec4 _glesFogColorPreMul;\n"
            << vary << "lowp vec4 _glesFogVar;\n";
    // The varying's type and name follow the same tests as in GenerateFFFragmentProgram; a
    // mismatch between the two makes the link fail. Mode 2 passes all four components, because its
    // division by w is done per fragment.
    for (int k = 0; k < stages; ++k)
    {
        out << attr << (FFStageUsesMatrix(key, k) ? "highp" : "mediump") << " vec4 _glesMultiTexCoord" << k
            << ";\n";
        out << vary;
        if (FFStageIsCube(key, k))
            out << "highp vec3 v_texCoord" << k;
        else if (key.texGenModes[k] == 2)
            out << "highp vec4 v_texGenObjCoord" << k;
        else
            out << "mediump vec2 v_texCoord" << k;
        out << ";\n";
    }
    // The block is opened only when it will have a member, since GLSL does not allow an empty one.
    bool anyTextureMatrix = false;
    for (int k = 0; k < stages; ++k)
        anyTextureMatrix = anyTextureMatrix || FFDeclaresTextureMatrix(key, k);
    if (uniformBuffers && anyTextureMatrix)
        out << "uniform _ffUVTransform {\n";
    for (int k = 0; k < stages; ++k)
        if (FFDeclaresTextureMatrix(key, k))
            out << member << "highp mat4 glstate_matrix_texture" << k << ";\n";
    if (uniformBuffers && anyTextureMatrix)
        out << "};\n";
    // "vertexColor" names both a parameter of the generated computeLighting and a local of the
    // generated main, so this one string is valid in either place. Renaming one of them means
    // renaming the other.
    const char* diffuse =
        (key.flags & kFFAmbientDiffuseFromVertex) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    if (lighting)
    {
        out << "struct LightModelParameters {\n    vec4 ambient;\n};\n"
            << "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
            << "    vec4 specular;\n    float shininess;\n};\n"
            << "uniform LightModelParameters _glesLightModel;\n"
            << "uniform MaterialParameters _glesFrontMaterial;\n";
        if (key.lightCount > 0)
        {
            out << "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n"
                << "    vec3 spotDirection;\n    vec4 atten;\n};\n";
            out << "uniform vec4 glstate_lightmodel_ambient;\n";
            // All four lights are declared whatever lightCount is; main copies only those in use
            // into its local light structs.
            for (int n = 0; n < 4; ++n)
                out << "uniform vec4 " << kFFLightColorNames[n] << ";\n"
                    << "uniform vec4 " << kFFLightPositionNames[n] << ";\n"
                    << "uniform vec4 " << kFFSpotDirectionNames[n] << ";\n"
                    << "uniform vec4 " << kFFLightAttenNames[n] << ";\n";
            out << "uniform mat3 _glesNormalMatrix;\n";
            // Subtracts homogeneous points without a division: with both w equal to 1 it is simply
            // to - from.
            out << "\nvec3 direction(vec4 from, vec4 to)\n{\n"
                << "    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
            out << "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, "
                   "vec4 "
                   "vertexColor)\n{\n"
                << "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
                << "    vec3 color = NdotL * " << diffuse << ".rgb * light.diffuse.rgb;\n";
            // The half vector uses the fixed direction (0, 0, 1) as the viewer, so the highlight
            // needs no eye position. The NdotL test keeps highlights off surfaces that face away
            // from the light.
            if (key.flags & kFFSpecular)
                out << "    if (NdotL > 0.0)\n    {\n"
                    << "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                    << "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                    << "        color += pow(HdotN, _glesFrontMaterial.shininess) * "
                       "_glesFrontMaterial.specular.rgb * light.diffuse.rgb;\n"
                    << "    }\n";
            out << "    return color;\n}\n";
            out << "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 "
                   "vertexColor)\n{\n"
                << "    vec3 dirToLight = light.position.xyz;\n"
                << "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                   "1.0);\n}\n";
            // Shared by point and spot lights. The attenuation uses the squared distance: with
            // atten.z = 0.25 at distance 2 it is 1 / (1 + 0.25 * 4) = 0.5. distSqr is taken before
            // dirToLight is normalised, as afterwards the length would be 1.
            const char* attenuation = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                      "    float distSqr = dot(dirToLight, dirToLight);\n"
                                      "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                      "    dirToLight *= inversesqrt(distSqr);\n";
            out << "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, "
                   "vec4 "
                   "vertexColor)\n{\n"
                << attenuation
                << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                   "1.0);\n}\n";
            // The cone falloff is linear in the cosine rho: atten.x is the cosine where light
            // begins and atten.y the slope. With 0.8 and 5, rho = 0.9 gives 0.5, and rho = 1.0
            // gives full strength.
            out << "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, "
                   "vec4 "
                   "vertexColor)\n{\n"
                << attenuation << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
                << "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
                << "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
                << "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, "
                   "vertexColor), "
                   "0.0, 1.0);\n}\n";
        }
    }
    out << "\nvoid main()\n{\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    if (key.flags & kFFPoints)
        out << "    gl_PointSize = 1.0;\n";
    out << ((key.flags & kFFNoVertexColor) ? "    vec4 vertexColor = _glesFFColor;\n"
                                           : "    vec4 vertexColor = _glesColor;\n");
    if (eye)
        out << "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    // Picks the coordinate path in the same order as the declarations: cube, then mode 2, then
    // matrix, then plain copy. Mode 2 uses the texture matrix without testing for it, so a key
    // with that mode must also set the stage's matrix bit, which is what declares the matrix.
    for (int k = 0; k < stages; ++k)
    {
        if (FFStageIsCube(key, k))
        {
            out << "    v_texCoord" << k << " = vec3(glstate_matrix_texture" << k << " * _glesMultiTexCoord"
                << k << ");\n";
            if (key.texGenModes[k] == 4)
                out << "{\n    vec3 n = v_texCoord" << k << ".xyz;\n    v_texCoord" << k
                    << " = reflect(eyePosition.xyz * eyePosition.w, n);\n}\n";
        }
        else if (key.texGenModes[k] == 2)
            out << "    v_texGenObjCoord" << k << " = (glstate_matrix_texture" << k << " * _glesMultiTexCoord"
                << k << ").xyzw;\n";
        else if (FFStageUsesMatrix(key, k))
        {
            out << "    vec4 tmpTexCoord" << k << " = (glstate_matrix_texture" << k << " * _glesMultiTexCoord"
                << k << ").xyzw;\n";
            out << "    v_texCoord" << k << " = tmpTexCoord" << k;
            // The high bit of the stage's pair divides by w here, per vertex, whereas mode 2
            // leaves the division to the fragment shader.
            if ((key.texMatrixBits >> (2 * k + 1)) & 1)
                out << ".xy / tmpTexCoord" << k << ".w;\n";
            else
                out << ".xy;\n";
        }
        else
            out << "    v_texCoord" << k << " = _glesMultiTexCoord" << k << ".xy;\n";
    }
    // The fragment shader computes color * _glesFogVar + _glesFogColorPreMul. With the factor's
    // alpha forced to 1, the premultiplied alpha becomes 0, so fog changes rgb and leaves alpha as
    // it was. The factor must therefore be complete before this line of the shader.
    const char* premultiply = "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
    const char* exponential =
        "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    // Mode 3 squares the scaled depth, mode 2 uses it directly, and mode 1 is linear. At depth 10
    // with a scale of 0.1, modes 3 and 2 both give 2^-1 = 0.5. In mode 1, z = -0.1 and w = 2 give
    // 1 at depth 10 and 0 at depth 20. All read gl_Position, which main has already written.
    if (key.fogMode == 3)
        out << "    float _patchFog = _glesFogParams.x * gl_Position.z;\n    _patchFog = _patchFog * "
               "_patchFog;\n"
            << exponential << premultiply;
    else if (key.fogMode == 2)
        out << "    float _patchFog = _glesFogParams.y * gl_Position.z;\n" << exponential << premultiply;
    else if (key.fogMode == 1)
        out << "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, "
               "1.0)); "
               "_glesFogVar.a = 1.0;\n"
            << premultiply;
    if (lighting)
    {
        const char* emission =
            (key.flags & kFFEmissionFromVertex) ? "vertexColor" : "_glesFrontMaterial.emission";
        const char* ambient =
            (key.flags & kFFAmbientDiffuseFromVertex) ? "vertexColor" : "_glesFrontMaterial.ambient";
        out << "    vec3 color        = " << emission << ".rgb + " << ambient
            << ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0)
        {
            out << "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int n = 0; n < std::min<int>(key.lightCount, 4); ++n)
            {
                out << "    LightSourceParameters light" << n << ";\n"
                    << "    light" << n << ".diffuse = " << kFFLightColorNames[n] << ";\n"
                    << "    light" << n << ".position = " << kFFLightPositionNames[n] << ";\n"
                    << "    light" << n << ".spotDirection = " << kFFSpotDirectionNames[n] << ".xyz;\n"
                    << "    light" << n << ".atten = " << kFFLightAttenNames[n] << ";\n";
                // Four bits per light, light 0 lowest: 0 is a spot light, 1 directional, anything
                // else a point light. 0x210 thus means spot, directional, point. Because 0 is a
                // spot light, a light whose type was not filled in after ResetFFProgramKey is
                // treated as one.
                const int type = (key.lightTypes >> (4 * n)) & 0xF;
                if (type == 0)
                    out << "    color += computeSpotLight(light" << n
                        << ", eyePosition, eyeNormal, vertexColor);\n";
                else if (type == 1)
                    out << "    color += computeDirLight(light" << n << ", eyeNormal, vertexColor);\n";
                else
                    out << "    color += computePointLight(light" << n
                        << ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Lighting affects rgb alone; alpha comes straight from the diffuse source.
        out << "    float alpha = " << diffuse << ".a;\n    v_color = vec4(color, alpha);\n";
    }
    else
        out << "    v_color = vertexColor;\n";
    out << "}\n";
    return out.str();
}

// Starts from the interpolated vertex colour, runs one combiner block per stage, then applies fog
// and the alpha test. With no stages the vertex colour itself is the result.
std::string GenerateFFFragmentProgram(const FFProgramKey& key, int version)
{
    std::ostringstream out;
    const char* varyIn = version > 299 ? "in " : "varying ";
    const char* output = version > 299 ? "_glesFragColor" : "gl_FragColor";
    const int stages = std::min<int>(key.stageCount, 8);
    // Function 0 means no test and 8 always passes, so neither needs the reference uniform or a
    // discard.
    const bool alphaTest = key.alphaFunc != 0 && key.alphaFunc != 8;
    if (version > 299)
        out << "#version " << version << " es\n";
    out << varyIn << "lowp vec4 v_color;\n";
    if (alphaTest)
        out << "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode > 0)
        out << varyIn << "lowp vec4 _glesFogColorPreMul;\n" << varyIn << "lowp vec4 _glesFogVar;\n";
    for (int k = 0; k < stages; ++k)
    {
        out << varyIn;
        if (FFStageIsCube(key, k))
            out << "highp vec3 v_texCoord";
        else if (key.texGenModes[k] == 2)
            out << "highp vec4 v_texGenObjCoord";
        else
            out << "mediump vec2 v_texCoord";
        out << k << ";\n";
        out << (FFStageIsCube(key, k) ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler") << k
            << ";\n";
        out << "uniform lowp vec4 _glesTextureEnvColor" << k << ";\n";
    }
    if (version > 299)
        out << "out lowp vec4 _glesFragColor;\n";
    out << "\nvoid main()\n{\n    lowp vec4 color = v_color;\n";
    // Declares a local under the name the lookups below use, so projected stages sample with the
    // same text as the others.
    for (int k = 0; k < stages; ++k)
        if (!FFStageIsCube(key, k) && key.texGenModes[k] == 2)
            out << "\thighp vec2 v_texCoord" << k << " = v_texGenObjCoord" << k << ".xy / v_texGenObjCoord"
                << k << ".w;\n";
    for (int k = 0; k < stages; ++k)
    {
        const char* sample = version > 299 ? "texture" : FFStageIsCube(key, k) ? "textureCube" : "texture2D";
        // The braces matter: each stage declares its own texture and prev, and in ES 3.00 the
        // variable texture hides the function of that name until the block ends. Its own
        // initializer still reaches the function, because a GLSL variable comes into scope after
        // its initializer. prev is a copy, so the alpha statement still sees the colour from
        // before the rgb statement changed it.
        out << "    {\n        /* Combiner " << k << " */\n"
            << "        lowp vec4 texture = " << sample << "(u_sampler" << k << ", v_texCoord" << k << ");\n"
            << "        lowp vec4 prev = " << (k == 0 ? "v_color" : "color") << ";\n";
        const uint32_t colorWord = key.colorCombiners[k];
        const uint32_t alphaWord = key.alphaCombiners[k];
        // Equal words need a single vec4 statement; otherwise rgb and alpha are written
        // separately, rgb first, so that a dot product filling the whole colour does not overwrite
        // the alpha result.
        if (colorWord == alphaWord)
            EmitCombiner(out, k, colorWord, 0);
        else
        {
            EmitCombiner(out, k, colorWord, 1);
            EmitCombiner(out, k, alphaWord, 2);
        }
        out << "    }\n";
    }
    out << "    " << output
        << (key.fogMode > 0 ? " = color * _glesFogVar + _glesFogColorPreMul;\n" : " = color;\n");
    if (alphaTest)
    {
        // Holds the opposite of each comparison, since the shader discards what fails: function 4
        // keeps alpha <= reference and so discards on ">". Entries 0 and 1 are placeholders, as
        // function 0 is not tested and function 1 discards every fragment.
        static const char* const kNegated[8] = {"", "", ">=", "!=", ">", "<=", "==", "<"};
        if (key.alphaFunc == 1)
            out << "        discard;\n";
        else if (key.alphaFunc < 8)
            out << "    if (color.a " << kNegated[key.alphaFunc]
                << "_glesAlphaTestReference)\n        discard;\n";
    }
    out << "}\n";
    return out.str();
}

// Links the two shaders and records where each uniform lives. The shaders are only attached, never
// deleted here, so they remain the caller's to release. If the link fails, the log is printed,
// m_Program stays 0 and the uniform lists stay empty.
FFProgram::FFProgram(unsigned vertexShader, unsigned fragmentShader, int maxVertexAttribs,
                     bool uniformBuffers)
{
    m_Program = GLES_CALL(glCreateProgram)();
    static const char* const kAttributes[] = {
        "_glesVertex",         "_glesColor",          "_glesNormal",         "_glesMultiTexCoord0",
        "_glesMultiTexCoord1", "_glesMultiTexCoord2", "_glesMultiTexCoord3", "_glesMultiTexCoord4",
        "_glesMultiTexCoord5", "_glesMultiTexCoord6", "_glesMultiTexCoord7"};
    // Attribute bindings take effect at link time, so they must precede glLinkProgram. Every
    // program gets the same locations, position at 0 and texture coordinate k at 3 + k, as far as
    // the attribute limit allows.
    for (int location = 0; location < 11 && location < maxVertexAttribs; ++location)
        GLES_CALL(glBindAttribLocation)(m_Program, (GLuint)location, kAttributes[location]);
    GLES_CALL(glAttachShader)(m_Program, vertexShader);
    GLES_CALL(glAttachShader)(m_Program, fragmentShader);
    GLES_CALL(glLinkProgram)(m_Program);
    GLint linked = 0;
    GLES_CALL(glGetProgramiv)(m_Program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        PrintGlslLog(m_Program, 2, nullptr);
        GLES_CALL(glDeleteProgram)(m_Program);
        m_Program = 0;
        return;
    }
    // glUniform1i below writes to the program in use, so this one must be current before the
    // samplers are set.
    UseGlslProgram(m_Program);
    if (uniformBuffers)
    {
        const std::vector<GlslUniformBlock> blocks = BindGlslUniformBlocks(m_Program);
        for (size_t i = 0; i < blocks.size(); ++i)
            m_Blocks.push_back(UniformBlock{blocks[i].name, blocks[i].size, (int)i});
    }
    int slots = 1;
    GLint count = 0;
    GLES_CALL(glGetProgramiv)(m_Program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        GLES_CALL(glGetActiveUniform)(m_Program, (GLuint)i, sizeof(name), &length, &size, &type, name);
        const GLint location = GLES_CALL(glGetUniformLocation)(m_Program, name);
        // Members of a uniform block have no location. A matrix among them is recorded by its byte
        // offset and block index instead; the plain matrices further down pass -1 as their block.
        if (location < 0 && uniformBuffers && (type == GL_FLOAT_MAT4 || type == GL_FLOAT_MAT3))
        {
            const GLuint uniform = (GLuint)i;
            GLint block = -1, offset = -1;
            GLES3_CALL(glGetActiveUniformsiv)(m_Program, 1, &uniform, GL_UNIFORM_BLOCK_INDEX, &block);
            GLES3_CALL(glGetActiveUniformsiv)(m_Program, 1, &uniform, GL_UNIFORM_OFFSET, &offset);
            const int size3 = type == GL_FLOAT_MAT3 ? 3 : 4;
            if (block >= 0 && offset >= 0)
                TryAddBuiltinObjectMatrixParam(m_ObjectParams, name, offset, size3, size3, block);
            continue;
        }
        if (location < 0)
            continue;
        // The cache is addressed by location, so it must reach the highest one: locations 0 and 5
        // need 6 slots. The initial 1 keeps it from being empty.
        slots = std::max(slots, location + 1);
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE)
        {
            // The number in the sampler's name is its texture unit, u_sampler3 reading unit 3.
            // Units do not change after linking, so setting them once is enough.
            int unit = -1;
            if (std::sscanf(name, "u_sampler%d", &unit) == 1 && unit >= 0 && unit < 8)
                GLES_CALL(glUniform1i)(location, unit);
            continue;
        }
        if (type == GL_FLOAT_MAT4 || type == GL_FLOAT_MAT3)
        {
            const int size3 = type == GL_FLOAT_MAT3 ? 3 : 4;
            TryAddBuiltinObjectMatrixParam(m_ObjectParams, name, location, size3, size3, -1);
            continue;
        }
        const int columns = type == GL_FLOAT ? 1 : type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : 4;
        // Vectors that match no built-in name are not recorded, and Apply leaves them alone.
        const int builtin = FindFFBuiltinVector(name);
        if (builtin >= 0)
            m_Vectors.push_back(VectorUniform{location, builtin, columns});
    }
    m_UniformCache.Resize(slots);
}

FFProgram::~FFProgram()
{
    if (m_Program)
    {
        // GL may hand the deleted name to a later program, so it must not stay remembered as the
        // current one.
        ForgetCurrentGlslProgram();
        GLES_CALL(glDeleteProgram)(m_Program);
    }
}

// Makes the program current first, because uniform writes go to the program in use. It sends only
// the built-in vectors, through the cache; the matrices gathered in m_ObjectParams are not written
// here.
void FFProgram::Apply(const BuiltinShaderParamValues& values)
{
    UseGlslProgram(m_Program);
    for (const VectorUniform& vector : m_Vectors)
        m_UniformCache.Set(vector.location, values.GetVectorParam(vector.builtin).GetPtr(), vector.columns,
                           false);
}

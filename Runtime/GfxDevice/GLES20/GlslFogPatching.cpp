/*
 * Adds fog to a pair of GLSL texts by editing them as strings, without parsing.
 * PatchFogIntoProgram inserts declarations after each text's header, a fog factor calculation
 * after the vertex position and a blend with the fog colour at the end of the fragment text. A
 * factor of 1 keeps the fragment's colour and 0 gives the fog colour. The full form works out the
 * fog colour's share per vertex; the reduced form mixes per pixel and needs one varying fewer.
 * HasRoomForFogVaryings is not called by the patching, so the caller has to ask it beforehand.
 */
#include "Runtime/GfxDevice/GLES20/GlslFogPatching.h"

#include <cctype>
#include <cstring>

namespace
{
bool IsGlslFogSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t SkipGlslFogSpaces(const std::string& text, size_t at)
{
    while (at < text.size() && IsGlslFogSpace(text[at]))
        ++at;
    return at;
}

// Indexed by form, then by fog mode less one: linear in z, exp2 of minus the scaled z, and exp2 of
// minus its square. The full form sets the factor's alpha to 1, which makes the premultiplied fog
// alpha 0, so the fragment's alpha is unchanged.
const char* const kGlslFogVertexCode[2][3] = {
    // reduced form
    {"  _vorna_FogVar = clamp (_vorna_FogParams.z * gl_Position.z + _vorna_FogParams.w, 0.0, 1.0);\n",
     "  float _patchFog = _vorna_FogParams.y * gl_Position.z;\n  _vorna_FogVar = clamp (exp2(-_patchFog), "
     "0.0, "
     "1.0);\n",
     "  float _patchFog = _vorna_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_vorna_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
    // full form
    {"  _vorna_FogVar = vec4(clamp (_vorna_FogParams.z * gl_Position.z + _vorna_FogParams.w, 0.0, 1.0)); "
     "_vorna_FogVar.a = 1.0;\n  _vorna_FogColorPreMul = _vorna_FogColor * (vec4(1.0)-_vorna_FogVar);\n",
     "  float _patchFog = _vorna_FogParams.y * gl_Position.z;\n  _vorna_FogVar = vec4(clamp "
     "(exp2(-_patchFog), "
     "0.0, 1.0)); _vorna_FogVar.a = 1.0;\n  _vorna_FogColorPreMul = _vorna_FogColor * "
     "(vec4(1.0)-_vorna_FogVar);\n",
     "  float _patchFog = _vorna_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_vorna_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _vorna_FogVar.a = 1.0;\n  "
     "_vorna_FogColorPreMul "
     "= _vorna_FogColor * (vec4(1.0)-_vorna_FogVar);\n"},
};
} // namespace

// A text opening with #version 300 es gives 300; one whose first characters after white space are
// not a #version line gives 0.
int FindVersionNumber(const std::string& text)
{
    size_t at = SkipGlslFogSpaces(text, 0);
    if (at >= text.size() || text[at] != '#')
        return 0;
    at = SkipGlslFogSpaces(text, at + 1);
    if (text.compare(at, 7, "version") != 0)
        return 0;
    at = SkipGlslFogSpaces(text, at + 7);
    int number = 0;
    // Stops at six digits, so a long run of digits cannot overflow int.
    while (at < text.size() && std::isdigit((unsigned char)text[at]) && number < 100000)
        number = number * 10 + (text[at++] - '0');
    return number;
}

// Skips white space and whole lines that start with #, because #version and #extension have to
// precede declarations. Anything else ends the header, a comment included.
size_t SkipTextHeader(const std::string& text)
{
    size_t at = 0;
    while (at < text.size())
    {
        if (IsGlslFogSpace(text[at]))
            ++at;
        else if (text[at] == '#')
        {
            while (at < text.size() && text[at] != '\n' && text[at] != '\r')
                ++at;
        }
        else
            break;
    }
    return at;
}

// Each occurrence counts as one vector, and 2 are kept for the full form's varyings: with a
// maximum of 8, 6 occurrences pass and 7 fail.
bool HasRoomForFogVaryings(const std::string& vertexText, int maxVaryingVectors)
{
    int count = 0;
    for (size_t at = vertexText.find("varying "); at != std::string::npos;
         at = vertexText.find("varying ", at + 1))
        ++count;
    return maxVaryingVectors >= 2 + count;
}

// Both texts are changed in place before the checks that can return false, so a caller that wants
// to go on without fog needs copies of the originals.
bool PatchFogIntoProgram(std::string& vertexText, std::string& fragmentText, int fogMode, bool full)
{
    const size_t vertexHeader = SkipTextHeader(vertexText);
    const size_t fragmentHeader = SkipTextHeader(fragmentText);
    // One text decides for both, so the two must have the same version: none or 100 uses varying,
    // 300 uses out and in.
    const bool es3 = FindVersionNumber(full ? vertexText : fragmentText) >= 150;
    const std::string out = es3 ? "out" : "varying";
    const std::string in = es3 ? "in" : "varying";
    if (full)
    {
        vertexText.insert(vertexHeader,
                          "uniform highp vec4 _vorna_FogParams;\nuniform lowp vec4 _vorna_FogColor;\n" + out +
                              " lowp vec4 _vorna_FogColorPreMul;\n" + out + " lowp vec4 _vorna_FogVar;\n");
        fragmentText.insert(fragmentHeader,
                            in + " lowp vec4 _vorna_FogColorPreMul;\n" + in + " lowp vec4 _vorna_FogVar;\n");
    }
    else
    {
        vertexText.insert(vertexHeader,
                          "uniform highp vec4 _vorna_FogParams;\n" + out + " lowp float _vorna_FogVar;\n");
        fragmentText.insert(fragmentHeader,
                            "uniform lowp vec4 _vorna_FogColor;\n" + in + " lowp float _vorna_FogVar;\n");
    }

    // The fog code reads gl_Position.z, so it must come after the assignment. The end of the first
    // statement that names gl_Position is taken as that place.
    size_t at = vertexText.find("gl_Position");
    if (at == std::string::npos)
        return false;
    at = vertexText.find(';', at);
    if (at == std::string::npos)
        return false;
    ++at;
    while (at < vertexText.size() && (vertexText[at] == '\n' || vertexText[at] == '\r'))
        ++at;
    if (at >= vertexText.size())
        return false;
    if (fogMode >= 1 && fogMode <= 3)
        vertexText.insert(at, kGlslFogVertexCode[full ? 1 : 0][fogMode - 1]);

    // The first of these names found in the text becomes the output that is redirected.
    static const char* const kGlslFogOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]",
                                                  "_glesFragColor"};
    std::string output;
    for (const char* name : kGlslFogOutputs)
        if (fragmentText.find(name) != std::string::npos)
        {
            output = name;
            break;
        }
    if (output.empty())
        return false;

    const size_t mainAt = fragmentText.find("main");
    const size_t brace = mainAt == std::string::npos ? std::string::npos : fragmentText.find('{', mainAt);
    if (brace == std::string::npos)
        return false;
    // The uses of the output inside main go to this local, so that fog can be applied before the
    // real output is written.
    const std::string declaration = "\nlowp vec4 _patchFragColor;\n";
    fragmentText.insert(brace + 1, declaration);
    // The search starts behind the declaration and moves past each replacement, so inserted text
    // is not searched again.
    for (size_t use = fragmentText.find(output, brace + 1 + declaration.size()); use != std::string::npos;
         use = fragmentText.find(output, use + std::strlen("_patchFragColor")))
        fragmentText.replace(use, output.size(), "_patchFragColor");

    // The last closing brace is taken as the end of main, so no other function may follow it.
    const size_t last = fragmentText.rfind('}');
    if (last == std::string::npos || last == 0 || last <= brace)
        return false;
    // Both forms give the same rgb: factor 0.25, colour 0.8 and fog 0.4 make 0.8 * 0.25 + 0.4 *
    // 0.75 = 0.5. The reduced form keeps alpha by mixing rgb alone.
    const std::string ending =
        full ? "\n  " + output + " = _patchFragColor * _vorna_FogVar + _vorna_FogColorPreMul;\n"
             : "\n  _patchFragColor.rgb = mix (_vorna_FogColor.rgb, _patchFragColor.rgb, _vorna_FogVar); " +
                   output + " = _patchFragColor;\n";
    fragmentText.insert(last - 1, ending);
    return true;
}

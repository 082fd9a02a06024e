#pragma once

// Shader tags: the name-value pairs of the Tags blocks of shader text, held as small integer IDs
// from one process-wide registry so names and values compare as integers. Texts compare without
// regard to ASCII case ("LightMode", "LIGHTMODE" and "lightmode" share one ID); IDs are given in
// registration order from 0; names and values share the registry. Main thread only.

#include <map>

// The ID of the text, registered when new.
int ShaderTagFromName(const char* text);
// The spelling registered first for the ID, or "<unknown tag>".
const char* ShaderTagToName(int id);
// Empties the registry (IDs start again at 0) and forgets the well-known IDs below.
void ClearShaderTags();

// Tag texts the runtime tests, registered on first use.
enum WellKnownShaderTag : int
{
    kShaderTagLightMode = 0,
    kShaderTagShadowCaster,
    kShaderTagShadowCollector,
    kShaderTagVertexLMRGBM,
    kShaderTagShadowSupport,
    kShaderTagForceNoShadowCasting,
    kShaderTagTrue,
    kShaderTagQueue,
    kShaderTagIgnoreProjector,
    kShaderTagRequireOptions,
    kWellKnownShaderTagCount
};
int GetWellKnownShaderTag(WellKnownShaderTag tag);

// A tag map of a sub-shader or pass: tag ID to value ID.
typedef std::map<int, int> ShaderTagMap;
// The value ID of the tag, or -1.
int FindShaderTag(const ShaderTagMap& tags, int tag);

/*
 * Holds GLSL ES source as string constants, each one a single shader stage to be paired with a
 * matching stage in a program. Vertex stages project the position with mvp and pass texture
 * coordinates, colour or computed light on as varyings; fragment stages combine these with
 * textures and tints. A varying must keep the same name and type in both stages, so edit them
 * together. VORNA_PEER_SUN is spliced into the bodies of the lit vertex shaders, where it needs
 * the camera uniform and declares eye, side and toSun. Its max with 0.2 keeps the division finite
 * when the camera is straight above a pole and side shrinks to zero.
 */
#pragma once
// The globe peer's GLSL: the game's sea, land, border, overlay and mark shading, and the plain
// coloured, sprite, text and glow programs, written out by hand. Attributes "position",
// "colour" and "texCoord"; uniforms "mvp", "world", "camera", "tint", "second", "third"; samplers
// "map" (unit 0) and "relief" (unit 1).

// The light every globe layer shares: a sun beside and above the eye.
#define VORNA_PEER_SUN                                                                                       \
    "highp vec3 eye = normalize(camera);\n"                                                                  \
    "highp vec3 side = cross(eye, vec3(0.0, 1.0, 0.0));\n"                                                   \
    "highp vec3 toSun = normalize(eye + vec3(0.0, 0.55, 0.0) + side * (0.5 / max(length(side), 0.2)));\n"

// The normal is just the normalized world position, which holds only for a sphere centred on the
// world origin. light packs diffuse (0.25 to 1.10), sun glint (up to 0.14) and rim glow (up to
// 0.5), all inside the range of about -2 to 2 that lowp guarantees.
inline constexpr const char* kSeaVertex =
    "attribute vec4 position; attribute vec4 texCoord;\n"
    "uniform highp mat4 mvp; uniform highp mat4 world; uniform highp vec3 camera;\n"
    "varying highp vec2 uv; varying lowp vec3 light;\n"
    "void main() {\n"
    "gl_Position = mvp * position; uv = texCoord.xy;\n"
    "highp vec3 p = (world * position).xyz; highp vec3 n = normalize(p);\n"
    "highp vec3 toEye = normalize(camera - p);\n" VORNA_PEER_SUN
    "highp float glint = pow(max(dot(reflect(-toSun, n), toEye), 0.0), 28.0);\n"
    "highp float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);\n"
    "light = vec3(0.25 + 0.85 * max(dot(n, toSun), 0.0), 0.14 * glint, 0.5 * rim);\n"
    "}\n";
// Relief red blends tint into second before lighting. The map's alpha then lays third over the lit
// result, so that colour ignores the sun; at full alpha 20% of the sea still shows.
inline constexpr const char* kSeaFragment =
    "precision mediump float;\n"
    "uniform sampler2D map; uniform sampler2D relief;\n"
    "uniform lowp vec4 tint; uniform lowp vec4 second; uniform lowp vec4 third;\n"
    "varying highp vec2 uv; varying lowp vec3 light;\n"
    "void main() {\n"
    "lowp vec3 sea = mix(tint.rgb, second.rgb, texture2D(relief, uv).r) * light.x;\n"
    "sea += vec3(light.y) + vec3(0.25, 0.45, 0.8) * light.z;\n"
    "gl_FragColor = vec4(mix(sea, third.rgb, texture2D(map, uv).a * 0.8), 1.0);\n"
    "}\n";
// Same sphere normal as the sea but no glint, so light has two components here: diffuse in x and
// rim in y.
inline constexpr const char* kLandVertex =
    "attribute vec4 position; attribute vec4 texCoord;\n"
    "uniform highp mat4 mvp; uniform highp mat4 world; uniform highp vec3 camera;\n"
    "varying highp vec2 uv; varying lowp vec2 light;\n"
    "void main() {\n"
    "gl_Position = mvp * position; uv = texCoord.xy;\n"
    "highp vec3 p = (world * position).xyz; highp vec3 n = normalize(p);\n"
    "highp vec3 toEye = normalize(camera - p);\n" VORNA_PEER_SUN
    "highp float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);\n"
    "light = vec2(0.35 + 0.75 * max(dot(n, toSun), 0.0), 0.35 * rim);\n"
    "}\n";
// Relief green scales the tint around neutral: 0 gives 0.82, 0.5 gives 1.0 and 1 gives 1.18. The
// map's alpha covers up to 85% with second, unlit.
inline constexpr const char* kLandFragment =
    "precision mediump float;\n"
    "uniform sampler2D map; uniform sampler2D relief; uniform lowp vec4 tint; uniform lowp vec4 second;\n"
    "varying highp vec2 uv; varying lowp vec2 light;\n"
    "void main() {\n"
    "lowp vec3 land = tint.rgb * (0.82 + 0.36 * texture2D(relief, uv).g) * light.x + vec3(0.2, 0.3, 0.5) * "
    "light.y;\n"
    "gl_FragColor = vec4(mix(land, second.rgb, texture2D(map, uv).a * 0.85), 1.0);\n"
    "}\n";
// Light is worked out per vertex and interpolated, running from 0.45 facing away from the sun to
// 1.10 facing it.
inline constexpr const char* kBorderVertex =
    "attribute vec4 position;\n"
    "uniform highp mat4 mvp; uniform highp mat4 world; uniform highp vec3 camera;\n"
    "varying lowp float light;\n"
    "void main() {\n"
    "gl_Position = mvp * position;\n"
    "highp vec3 p = (world * position).xyz;\n" VORNA_PEER_SUN
    "light = 0.45 + 0.65 * max(dot(normalize(p), toSun), 0.0);\n"
    "}\n";
inline constexpr const char* kBorderFragment =
    "precision mediump float; uniform lowp vec4 tint; varying lowp float light;\n"
    "void main() { gl_FragColor = vec4(tint.rgb * light, 1.0); }\n";
inline constexpr const char* kColouredVertex =
    "attribute vec4 position; attribute vec4 colour; uniform highp mat4 mvp;\n"
    "varying lowp vec4 c;\n"
    "void main() { gl_Position = mvp * position; c = colour; }\n";
inline constexpr const char* kColouredFragment =
    "precision mediump float; uniform lowp vec4 tint; varying lowp vec4 c;\n"
    "void main() { gl_FragColor = clamp(c * tint, 0.0, 1.0); }\n";
// Writes both c and uv, which is what the sprite and text fragment stages read.
inline constexpr const char* kSpriteVertex =
    "attribute vec4 position; attribute vec4 colour; attribute vec4 texCoord;\n"
    "uniform highp mat4 mvp; varying lowp vec4 c; varying mediump vec2 uv;\n"
    "void main() { gl_Position = mvp * position; c = colour; uv = texCoord.xy; }\n";
// No default float precision is set here, so every float varying has to carry its own qualifier.
inline constexpr const char* kSpriteFragment =
    "uniform sampler2D map; varying lowp vec4 c; varying mediump vec2 uv;\n"
    "void main() { gl_FragColor = texture2D(map, uv) * c; }\n";
// Reads only the texture's alpha, as coverage: 0.5 with a vertex alpha of 0.8 gives 0.4. The
// colour comes wholly from the vertex.
inline constexpr const char* kTextFragment =
    "uniform sampler2D map; varying lowp vec4 c; varying mediump vec2 uv;\n"
    "void main() { gl_FragColor = vec4(c.rgb, texture2D(map, uv).a * c.a); }\n";
// Outputs no varyings, so it can link with fragment stages that read none, such as kGlowFragment
// and kMarkFragment.
inline constexpr const char* kGlowVertex = "attribute vec4 position; uniform highp mat4 mvp;\n"
                                           "void main() { gl_Position = mvp * position; }\n";
inline constexpr const char* kGlowFragment = "uniform lowp vec4 tint; void main() { gl_FragColor = tint; }\n";
inline constexpr const char* kOverlayVertex =
    "attribute vec4 position; attribute vec4 texCoord; uniform highp mat4 mvp;\n"
    "varying highp vec2 uv;\n"
    "void main() { gl_Position = mvp * position; uv = texCoord.xy; }\n";
inline constexpr const char* kOverlayFragment =
    "precision mediump float; uniform sampler2D map; uniform lowp vec4 tint;\n"
    "varying highp vec2 uv;\n"
    "void main() { lowp vec4 o = texture2D(map, uv);\n"
    "gl_FragColor = vec4(o.rgb * tint.rgb, (1.0 - o.a) * tint.a * 0.5); }\n";
// Diagonal stripes in window pixels, three clear then three drawn along a row, so they keep their
// width at any zoom. A coordinate sum of 2 gives 0.33 and is clear; 3 gives 0.5 and is drawn.
inline constexpr const char* kMarkFragment =
    "precision mediump float; uniform lowp vec4 tint;\n"
    "void main() {\n"
    "highp float band = step(0.5, fract((gl_FragCoord.x + gl_FragCoord.y) / 6.0));\n"
    "gl_FragColor = vec4(tint.rgb, tint.a * band); }\n";

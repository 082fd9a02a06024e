// One light of the light pre-pass into the light buffer: the surface position from the camera's
// depth, its normal and specular power from the normals buffer; diffuse light in colour, specular
// in alpha, both in the units of the forward loop's light colours (half of _LightColor). Pass 0
// multiplies exp2(-light) into a buffer cleared to white (LDR), pass 1 adds the light into a
// buffer cleared to black (HDR). The render loop sets the stencil, culling and depth test of each
// draw. A light's ray to the far plane comes in the normal when it is drawn as a screen quad, else
// from the volume's camera-space position. Shadowed variants darken by the directional light's
// screen-space shadow, the spot light's map or the point light's cube map.
Shader "Hidden/Internal-PrePassLighting" {
    SubShader {
        Pass {
            ZWrite Off
            Blend DstColor Zero
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = exp2(-light);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    "!!GLES"
                }
            }
        }
        Pass {
            ZWrite Off
            Blend One One
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define DIRECTIONAL 1
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define POINT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define POINT 1
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#define SPOT 1
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_RAY = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _LightTexture0;
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _LightMatrix0;
uniform highp vec3 _WorldSpaceCameraPos;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_CLIP;
varying highp vec3 xlv_RAY;
#if defined(SHADOWS_SCREEN) || defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
#if defined(SHADOWS_SCREEN)
uniform sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
uniform highp mat4 _World2Shadow;
#else
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
#if defined(SHADOWS_SCREEN)
    // Collected for the whole screen before the light was drawn, strength already applied.
    highp float shadow = texture2D(_ShadowMapTexture, uv).r;
#elif defined(SHADOWS_DEPTH)
    highp vec4 coord4 = _World2Shadow * vec4(worldPos, 1.0);
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#else
    highp vec3 fromLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, fromLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec2 uv, highp vec3 worldPos)
{
    return 1.0;
}
#endif
// The falloff of the built-in attenuation texture over the squared distance in ranges.
highp float Attenuation(highp float d)
{
    highp float value = d > 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * d);
    return d < 0.64 ? value : value * (1.0 - (d - 0.64) / 0.36);
}
void main()
{
    highp vec2 uv = xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec3 viewPos = ray * depth;
    highp vec3 worldPos = (_CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0)).xyz;
    lowp vec4 normalSpec = texture2D(_CameraNormalsTexture, uv);
    highp vec3 n = normalize(normalSpec.xyz * 2.0 - 1.0);
#if defined(DIRECTIONAL)
    highp vec3 toLight = -_LightDir.xyz;
    highp float atten = 1.0;
#elif defined(POINT)
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp float atten = Attenuation(dot(offset, offset) * _LightPos.w);
#else
    highp vec3 offset = _LightPos.xyz - worldPos;
    highp vec3 toLight = normalize(offset);
    highp vec4 cone = _LightMatrix0 * vec4(worldPos, 1.0);
    highp vec2 coneUV = cone.xy / cone.w;
    highp float inside = cone.w > 0.0 ? 1.0 - smoothstep(0.4, 0.5, length(coneUV - 0.5)) : 0.0;
    highp float atten = inside * texture2D(_LightTexture0, coneUV).w *
                        Attenuation(dot(offset, offset) * _LightPos.w);
#endif
    atten *= ShadowAttenuation(uv, worldPos);
    highp vec3 h = normalize(toLight - normalize(worldPos - _WorldSpaceCameraPos));
    highp float diffuse = max(dot(n, toLight), 0.0) * atten;
    highp float specular = pow(max(dot(h, n), 0.0), normalSpec.w * 128.0) * diffuse;
    highp vec4 light = vec4(_LightColor.rgb * (0.5 * diffuse), specular * 0.5 * dot(_LightColor.rgb, vec3(0.3, 0.59, 0.11)));
    gl_FragData[0] = light;
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "POINT" "SHADOWS_CUBE" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    "!!GLES"
                }
            }
        }
    }
    Fallback Off
}

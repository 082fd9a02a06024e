// Per-pixel diffuse lighting for the forward loop: the base pass carries the main directional
// light, four vertex lights and the spherical-harmonics light (ambient and the lights folded into
// it); each further light adds itself in an additive pass. Both passes have variants that darken
// by the light's shadow map (hard, or soft from four taps around the point; the base pass also by
// a shadow collected in screen space); the caster pass draws the object into shadow maps and the
// collector pass collects the main light's shadow at each of its pixels.
// The vertex-lit loop and devices without programs take the fallback's vertex lighting.
Shader "Lit/Diffuse" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "FORWARD"
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    Keywords {  }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#elif defined(SHADOWS_SCREEN)
varying highp vec4 xlv_SCREEN;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#elif defined(SHADOWS_SCREEN)
    xlv_SCREEN = gl_Position;
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#elif defined(SHADOWS_SCREEN)
// The main light's shadow collected at this pixel, fade included.
uniform sampler2D _ShadowMapTexture;
varying highp vec4 xlv_SCREEN;
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return texture2D(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#elif defined(SHADOWS_SCREEN)
varying highp vec4 xlv_SCREEN;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#elif defined(SHADOWS_SCREEN)
    xlv_SCREEN = gl_Position;
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#elif defined(SHADOWS_SCREEN)
// The main light's shadow collected at this pixel, fade included.
uniform sampler2D _ShadowMapTexture;
varying highp vec4 xlv_SCREEN;
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return texture2D(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#elif defined(SHADOWS_SCREEN)
varying highp vec4 xlv_SCREEN;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#elif defined(SHADOWS_SCREEN)
    xlv_SCREEN = gl_Position;
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#elif defined(SHADOWS_SCREEN)
// The main light's shadow collected at this pixel, fade included.
uniform sampler2D _ShadowMapTexture;
varying highp vec4 xlv_SCREEN;
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return texture2D(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_SCREEN" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_SCREEN 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#elif defined(SHADOWS_SCREEN)
varying highp vec4 xlv_SCREEN;
#endif
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    xlv_WORLDPOS = worldPos;
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(worldPos, 1.0);
#elif defined(SHADOWS_SCREEN)
    xlv_SCREEN = gl_Position;
#endif
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#elif defined(SHADOWS_SCREEN)
// The main light's shadow collected at this pixel, fade included.
uniform sampler2D _ShadowMapTexture;
varying highp vec4 xlv_SCREEN;
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return texture2D(_ShadowMapTexture, xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5).r;
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * (xlv_COLOR + _LightColor0.rgb * (diffuse * ShadowAttenuation(xlv_WORLDPOS))), albedo.a);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords {  }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_SCREEN" }
                    "!!GLES"
                }
            }
        }
        Pass {
            Name "FORWARDADD"
            Tags { "LightMode" = "ForwardAdd" }
            Blend One One
            ZWrite Off
            Program "vp" {
                SubProgram "gles " {
                    Keywords {  }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_DEPTH 1
#define SHADOWS_SOFT 1
#define SHADOWS_NATIVE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
#if defined(SHADOWS_DEPTH)
uniform highp mat4 _World2Shadow;
varying highp vec4 xlv_SHADOW;
#endif
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
    xlv_NORMAL = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
#if defined(SHADOWS_DEPTH)
    xlv_SHADOW = _World2Shadow * vec4(xlv_WORLDPOS, 1.0);
#endif
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp vec4 _LightShadowData;
#if defined(SHADOWS_SOFT)
uniform highp vec4 _ShadowOffsets0;
uniform highp vec4 _ShadowOffsets1;
uniform highp vec4 _ShadowOffsets2;
uniform highp vec4 _ShadowOffsets3;
#endif
#if defined(SHADOWS_DEPTH) && defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#elif defined(SHADOWS_DEPTH)
uniform highp sampler2D _ShadowMapTexture;
#elif defined(SHADOWS_CUBE)
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
#endif
#if defined(SHADOWS_DEPTH) || defined(SHADOWS_CUBE)
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec4 xlv_SHADOW;
highp float ShadowAttenuation(highp vec3 worldPos)
{
#if defined(SHADOWS_CUBE)
    highp vec3 toLight = worldPos - _LightPositionRange.xyz;
    highp vec4 texel = textureCube(_ShadowMapTexture, toLight);
    highp float stored = dot(texel, vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));
    highp float shadow = stored < length(toLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
#else
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
#if defined(SHADOWS_SOFT) && defined(SHADOWS_NATIVE)
    // Four taps around the point, each filtered by the sampler.
    highp float lit = shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets0.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets1.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets2.xyz) +
                      shadow2DEXT(_ShadowMapTexture, coord + _ShadowOffsets3.xyz);
    highp float shadow = mix(_LightShadowData.x, 1.0, lit * 0.25);
#elif defined(SHADOWS_SOFT)
    // Four taps around the point; the share of lit taps softens the edge.
    highp vec4 depths = vec4(texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets0.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets1.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets2.xy).r,
                             texture2D(_ShadowMapTexture, coord.xy + _ShadowOffsets3.xy).r);
    highp vec4 lit = step(vec4(coord.z - 0.002), depths);
    highp float shadow = mix(_LightShadowData.x, 1.0, dot(lit, vec4(0.25)));
#elif defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
#endif
#endif
    highp float fade = clamp(distance(worldPos, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    return mix(shadow, 1.0, fade);
}
#else
highp float ShadowAttenuation(highp vec3 worldPos)
{
    return 1.0;
}
#endif
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_NORMAL;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec3 toLight = _WorldSpaceLightPos0.xyz - xlv_WORLDPOS * _WorldSpaceLightPos0.w;
    highp vec3 lightCoord = (_LightMatrix0 * vec4(xlv_WORLDPOS, 1.0)).xyz;
    highp float r2 = dot(lightCoord, lightCoord);
    highp float atten = clamp(1.0 - r2, 0.0, 1.0) / (1.0 + 25.0 * r2);
    highp float diffuse = max(dot(normalize(xlv_NORMAL), normalize(toLight)), 0.0);
    gl_FragData[0] = vec4(albedo.rgb * _LightColor0.rgb * (diffuse * atten * ShadowAttenuation(xlv_WORLDPOS)), 0.0);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords {  }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_SOFT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" "SHADOWS_SOFT" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
                    "!!GLES"
                }
            }
        }
        Pass {
            Name "SHADOWCASTER"
            Tags { "LightMode" = "ShadowCaster" }
            Fog { Mode Off }
            ZWrite On ZTest LEqual
            Program "vp" {
                SubProgram "gles " {
                    Keywords {  }
                    Bind "vertex" Vertex
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 vorna_LightShadowBias;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
#ifndef SHADOWS_CUBE
    // Pushed away from the light so lit surfaces do not shadow themselves.
    gl_Position.z += vorna_LightShadowBias.x * vorna_LightShadowBias.y * gl_Position.w;
#endif
}
#endif
#ifdef FRAGMENT
varying highp vec3 xlv_WORLDPOS;
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
#endif
void main()
{
#ifdef SHADOWS_CUBE
    highp float d = min(length(xlv_WORLDPOS - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999999);
    highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * d);
    enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
    gl_FragData[0] = enc;
#else
    gl_FragData[0] = vec4(0.0);
#endif
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
                    Bind "vertex" Vertex
                    "!!GLES
#define SHADOWS_CUBE 1
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 vorna_LightShadowBias;
varying highp vec3 xlv_WORLDPOS;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_WORLDPOS = (_Object2World * _glesVertex).xyz;
#ifndef SHADOWS_CUBE
    // Pushed away from the light so lit surfaces do not shadow themselves.
    gl_Position.z += vorna_LightShadowBias.x * vorna_LightShadowBias.y * gl_Position.w;
#endif
}
#endif
#ifdef FRAGMENT
varying highp vec3 xlv_WORLDPOS;
#ifdef SHADOWS_CUBE
uniform highp vec4 _LightPositionRange;
#endif
void main()
{
#ifdef SHADOWS_CUBE
    highp float d = min(length(xlv_WORLDPOS - _LightPositionRange.xyz) * _LightPositionRange.w, 0.999999);
    highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * d);
    enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
    gl_FragData[0] = enc;
#else
    gl_FragData[0] = vec4(0.0);
#endif
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords {  }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_CUBE" }
                    "!!GLES"
                }
            }
        }
        Pass {
            Name "SHADOWCOLLECTOR"
            Tags { "LightMode" = "ShadowCollector" }
            Fog { Mode Off }
            ZWrite On ZTest LEqual
            Program "vp" {
                SubProgram "gles " {
                    Keywords {  }
                    Bind "vertex" Vertex
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _ProjectionParams;
varying highp vec3 xlv_WORLDPOS;
varying highp vec4 xlv_SHADOW;
varying highp float xlv_DEPTH;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec4 worldPos = _Object2World * _glesVertex;
    xlv_WORLDPOS = worldPos.xyz;
    xlv_SHADOW = _World2Shadow * worldPos;
    xlv_DEPTH = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
// A plain depth map: devices that collect in screen space compare here themselves. Red holds
// the shadow, green and blue the depth over the far plane (16 bits) for the soft-shadow blur.
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 vorna_ShadowFadeCenterAndType;
varying highp vec3 xlv_WORLDPOS;
varying highp vec4 xlv_SHADOW;
varying highp float xlv_DEPTH;
void main()
{
    highp vec3 coord = xlv_SHADOW.xyz / xlv_SHADOW.w;
    // A little slack keeps lit surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.002 ? _LightShadowData.x : 1.0;
    highp float fade = clamp(distance(xlv_WORLDPOS, vorna_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
    highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(xlv_DEPTH, 0.0, 0.999999));
    depth.x -= depth.y / 255.0;
    gl_FragData[0] = vec4(mix(shadow, 1.0, fade), depth, 1.0);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords {  }
                    "!!GLES"
                }
            }
        }
    }
    Fallback "VertexLit"
}

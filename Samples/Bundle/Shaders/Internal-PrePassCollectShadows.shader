// Collects the main directional light's shadow for the light pre-pass into a screen-size texture:
// each pixel's surface, rebuilt from the camera's depth and the view ray in the normal, looked up
// in the light's shadow map. Red holds the shadow (the light's strength applied), green and blue
// the depth as a fraction of the far plane, which the soft-shadow blur reads.
Shader "Hidden/Internal-PrePassCollectShadows" {
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
            Program "vp" {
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
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_RAY = _glesNormal;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
#if defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_RAY;
void main()
{
    highp vec2 uv = xlv_TEXCOORD0;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    // Depth as a fraction of the far plane, the ray reaching the far plane.
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    highp vec3 viewPos = ray * depth;
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec4 worldPos = _CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0);
    highp vec4 coord4 = _World2Shadow * worldPos;
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // Surfaces rebuilt from the depth texture need more slack than drawn ones to keep lit
    // surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.01 ? _LightShadowData.x : 1.0;
#endif
    // Red the shadow; green and blue the depth in two bytes, for the soft-shadow blur.
    highp float scaled = clamp(depth, 0.0, 1.0) * 255.0;
    gl_FragData[0] = vec4(shadow, floor(scaled) / 255.0, fract(scaled), 1.0);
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
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_RAY;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    xlv_RAY = _glesNormal;
}
#endif
#ifdef FRAGMENT
#if defined(SHADOWS_NATIVE)
#extension GL_EXT_shadow_samplers : require
#endif
uniform highp sampler2D _CameraDepthTexture;
#if defined(SHADOWS_NATIVE)
uniform lowp sampler2DShadow _ShadowMapTexture;
#else
uniform highp sampler2D _ShadowMapTexture;
#endif
uniform highp vec4 _ProjectionParams;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_RAY;
void main()
{
    highp vec2 uv = xlv_TEXCOORD0;
    highp float z = texture2D(_CameraDepthTexture, uv).x;
    // Depth as a fraction of the far plane, the ray reaching the far plane.
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 ray = xlv_RAY * (_ProjectionParams.z / -xlv_RAY.z);
    highp vec3 viewPos = ray * depth;
    // _CameraToWorld is the camera transform's, whose z axis looks forward.
    highp vec4 worldPos = _CameraToWorld * vec4(viewPos.xy, -viewPos.z, 1.0);
    highp vec4 coord4 = _World2Shadow * worldPos;
    highp vec3 coord = coord4.xyz / coord4.w;
#if defined(SHADOWS_NATIVE)
    highp float shadow = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, coord));
#else
    // Surfaces rebuilt from the depth texture need more slack than drawn ones to keep lit
    // surfaces from shadowing themselves.
    highp float shadow = texture2D(_ShadowMapTexture, coord.xy).r < coord.z - 0.01 ? _LightShadowData.x : 1.0;
#endif
    // Red the shadow; green and blue the depth in two bytes, for the soft-shadow blur.
    highp float scaled = clamp(depth, 0.0, 1.0) * 255.0;
    gl_FragData[0] = vec4(shadow, floor(scaled) / 255.0, fract(scaled), 1.0);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "SHADOWS_DEPTH" "SHADOWS_NATIVE" }
                    "!!GLES"
                }
            }
        }
    }
    Fallback Off
}

// Diffuse lighting for the light pre-pass: the base pass writes the world normal (and a fixed
// specular power) into the normals buffer, the final pass lights the albedo from the light buffer
// and the ambient. Cameras on the other paths take the fallback.
Shader "Lit/PrePass-Diffuse" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        LOD 200
        Pass {
            Name "PREPASS"
            Tags { "LightMode" = "PrePassBase" }
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying highp vec3 xlv_NORMAL;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
varying highp vec3 xlv_NORMAL;
void main()
{
    gl_FragData[0] = vec4(normalize(xlv_NORMAL) * 0.5 + 0.5, 0.25);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { }
                    "!!GLES"
                }
            }
        }
        Pass {
            Name "PREPASSFINAL"
            Tags { "LightMode" = "PrePassFinal" }
            ZWrite Off
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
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
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
varying highp vec4 xlv_CLIP;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_AMBIENT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 n1 = vec4(normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz), 1.0);
    xlv_AMBIENT = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _LightBuffer;
uniform lowp vec4 _Color;
varying highp vec4 xlv_CLIP;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_AMBIENT;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 light = texture2D(_LightBuffer, xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5);
    light = -log2(max(light, vec4(1.0 / 256.0)));
    gl_FragData[0] = vec4(albedo.rgb * (xlv_AMBIENT + light.rgb) + vec3(light.a * 0.2), albedo.a);
}
#endif
"
                }
                SubProgram "gles " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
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
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
varying highp vec4 xlv_CLIP;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_AMBIENT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_CLIP = gl_Position;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec4 n1 = vec4(normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz), 1.0);
    xlv_AMBIENT = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _LightBuffer;
uniform lowp vec4 _Color;
varying highp vec4 xlv_CLIP;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_AMBIENT;
void main()
{
    lowp vec4 albedo = texture2D(_MainTex, xlv_TEXCOORD0) * _Color;
    highp vec4 light = texture2D(_LightBuffer, xlv_CLIP.xy / xlv_CLIP.w * 0.5 + 0.5);

    gl_FragData[0] = vec4(albedo.rgb * (xlv_AMBIENT + light.rgb) + vec3(light.a * 0.2), albedo.a);
}
#endif
"
                }
            }
            Program "fp" {
                SubProgram "gles " {
                    Keywords { }
                    "!!GLES"
                }
                SubProgram "gles " {
                    Keywords { "HDR_LIGHT_PREPASS_ON" }
                    "!!GLES"
                }
            }
        }
    }
    Fallback "Lit/Diffuse"
}

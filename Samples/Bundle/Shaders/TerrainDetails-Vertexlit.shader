// Detail meshes of the terrain that do not wave, lit by the first tree light.
Shader "Hidden/TerrainEngine/Details/Vertexlit" {
    Properties {
        _WavingTint ("Fade Color", Color) = (0.7, 0.6, 0.5, 0)
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
        _WaveAndDistance ("Wave and distance", Vector) = (12, 3.6, 1, 1)
        _Cutoff ("Cutoff", Float) = 0.5
    }
    SubShader {
        Tags { "Queue" = "Geometry+200" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 glstate_lightmodel_ambient;
uniform highp vec4 _CameraPosition;
uniform highp vec4 _WaveAndDistance;
uniform lowp vec4 _WavingTint;
uniform highp vec4 _TerrainTreeLightDirections0;
uniform highp vec4 _TerrainTreeLightColors0;
varying highp vec2 xlv_UV;
varying lowp vec4 xlv_COLOR;
// Sways a vertex along x and z by a sum of waves over the ground, scaled by how far it stands
// above the ground (its colour's alpha) and the waving amount; tints it as it bends.
highp vec3 Wave(highp vec3 p, lowp float weight, out lowp float tint)
{
    highp float t = _WaveAndDistance.x * 20.0 * _WaveAndDistance.y;
    highp float s = sin(p.x * 0.12 + t) + 0.5 * sin(p.z * 0.17 + t * 1.3);
    tint = 0.5 + 0.25 * s;
    return p + vec3(s, 0.0, 0.5 * s) * (weight * _WaveAndDistance.z * 0.05);
}
void main()
{
    lowp float tint;
    highp vec3 p = Wave(_glesVertex.xyz, _glesColor.a, tint);
    gl_Position = glstate_matrix_mvp * vec4(p, 1.0);
    xlv_UV = _glesMultiTexCoord0.xy;
    highp vec3 normal = normalize(_glesNormal);
    lowp vec3 light = glstate_lightmodel_ambient.rgb * 2.0 +
                      max(0.0, dot(normal, _TerrainTreeLightDirections0.xyz)) * _TerrainTreeLightColors0.rgb;
    // Objects thin out towards the detail distance.
    highp vec3 d = p - _CameraPosition.xyz;
    lowp float fade = clamp(2.0 - 2.0 * dot(d, d) * _CameraPosition.w, 0.0, 1.0);
    lowp vec3 color = mix(_glesColor.rgb, _glesColor.rgb * _WavingTint.rgb, tint * _glesColor.a);
    xlv_COLOR = vec4(color * light, fade);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp float _Cutoff;
varying highp vec2 xlv_UV;
varying lowp vec4 xlv_COLOR;
void main()
{
    lowp vec4 c = texture2D(_MainTex, xlv_UV) * xlv_COLOR;
    if (c.a < _Cutoff)
        discard;
    gl_FragData[0] = vec4(c.rgb, 1.0);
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
    }
    Fallback "Diffuse"
}

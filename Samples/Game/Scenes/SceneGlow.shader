// The central object's glow: its texture, moved by the UV transform the jitter animates, times
// the colour and the tint the effects animate, its opacity raised by the brightness the pulses
// and flickers animate (_Fade) and by each of the four light channels a laser shot lights (its w
// is 1 while the channel is lit).
Shader "Scenes/Glow" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _UVTransform ("UV transform", Vector) = (0, 0, 0, 0)
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _BaseColor ("Colour", Color) = (1, 1, 1, 1)
        _SecondTint ("Scale", Vector) = (1, 1, 1, 1)
        _Fade ("Brightness", Float) = 0
        _Vector0 ("Channel 0", Vector) = (0, 0, 0, 0)
        _Vector1 ("Channel 1", Vector) = (0, 0, 0, 0)
        _Vector2 ("Channel 2", Vector) = (0, 0, 0, 0)
        _Vector3 ("Channel 3", Vector) = (0, 0, 0, 0)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "RenderType" = "Transparent" }
        Pass {
            Lighting Off
            Cull Off
            ZWrite Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "texcoord" TexCoord0
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _SecondTint;
uniform highp vec4 _UVTransform;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xyz * _SecondTint.xyz, 1.0);
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy + _UVTransform.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _BaseColor;
uniform lowp float _Fade;
uniform highp vec4 _Vector0;
uniform highp vec4 _Vector1;
uniform highp vec4 _Vector2;
uniform highp vec4 _Vector3;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    lowp float lit = _Fade + 0.15 * (_Vector0.w + _Vector1.w + _Vector2.w + _Vector3.w);
    lowp vec4 texel = texture2D(_MainTex, xlv_TEXCOORD0);
    gl_FragData[0] = clamp(texel * (_BaseColor * _Color + vec4(0.0, 0.0, 0.0, lit)), 0.0, 1.0);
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
}

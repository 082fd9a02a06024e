// The modules level's one surface: unlit, its main texture moved by the texture offsets and by the
// framework's UV transform and cell size, a detail texture over it, brightened by the framework's
// fade and pulse and by the float the envelopes drive, dimmed by the float the ramp and pulse
// drive, and mixed towards the tint colour by its alpha.
Shader "Modules/Effect" {
    Properties {
        _Color ("Color", Color) = (1, 1, 1, 1)
        _MainTex ("Texture", 2D) = "white" {}
        _DetailTex ("Detail", 2D) = "white" {}
        _UVTransform ("UV transform", Vector) = (0, 0, 0, 0)
        _TilingOffset ("Cell size", Vector) = (1, 1, 0, 0)
        _Fade ("Fade", Float) = 0
        _Pulse ("Pulse", Float) = 0
        _Intensity ("Intensity", Float) = 0
        _Cutoff ("Cutoff", Float) = 1
        _TintColor ("Tint", Color) = (1, 1, 1, 0)
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Cull Off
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
uniform highp vec4 _UVTransform;
uniform highp vec4 _TilingOffset;
uniform highp vec4 _MainTex_ST;
uniform highp vec4 _DetailTex_ST;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec2 cell = vec2(_glesMultiTexCoord0.x * _TilingOffset.x + _UVTransform.x,
                           (_glesMultiTexCoord0.y - 1.0) * _TilingOffset.y + _UVTransform.y);
    xlv_TEXCOORD0 = cell * _MainTex_ST.xy + _MainTex_ST.zw;
    xlv_TEXCOORD1 = _glesMultiTexCoord0.xy * _DetailTex_ST.xy + _DetailTex_ST.zw;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _DetailTex;
uniform lowp vec4 _Color;
uniform highp float _Fade;
uniform highp float _Pulse;
uniform highp float _Intensity;
uniform highp float _Cutoff;
uniform lowp vec4 _TintColor;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main()
{
    lowp vec4 c = texture2D(_MainTex, fract(xlv_TEXCOORD0)) * _Color;
    c.rgb *= mix(vec3(1.0), texture2D(_DetailTex, fract(xlv_TEXCOORD1)).rgb, 0.5);
    c.rgb *= 1.0 + 0.4 * clamp(_Intensity, -1.0, 1.5);
    c.rgb *= clamp(0.5 + 0.5 * _Cutoff, 0.2, 1.4);
    c.rgb += vec3(0.5 * clamp(_Fade + _Pulse, 0.0, 1.0));
    c.rgb = mix(c.rgb, _TintColor.rgb, 0.6 * clamp(_TintColor.a, 0.0, 1.0));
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
}

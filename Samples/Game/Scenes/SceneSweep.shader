// The finale's panel: a band of light sweeping across it from left to right as _Pulse runs from
// -0.3 to 1.3 (lit where the panel's u is within 0.3 of it), times the tint the effects animate.
Shader "Scenes/Sweep" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _BaseColor ("Colour", Color) = (1, 1, 1, 1)
        _Fade ("Fade", Float) = 0
        _Pulse ("Sweep", Float) = 0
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
varying highp float xlv_U;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_U = _glesMultiTexCoord0.x;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _BaseColor;
uniform highp float _Pulse;
varying highp float xlv_U;
void main()
{
    highp float band = 1.0 - clamp(abs(xlv_U - _Pulse) / 0.3, 0.0, 1.0);
    lowp vec4 c = clamp(_BaseColor * _Color, 0.0, 1.0);
    gl_FragData[0] = vec4(c.rgb, c.a * (0.15 + 0.85 * band));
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

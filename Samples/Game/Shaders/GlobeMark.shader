// A mark laid over a nation's land (a target, a destroyed nation, an alliance's highlight): its
// material's colour blended over the land, in diagonal stripes across the screen when _Stripes is
// 1, solid when 0; no depth written, drawn over the land and its border.
Shader "Game/GlobeMark" {
    Properties {
        _Color ("Mark", Color) = (1, 0.85, 0.2, 0.6)
        _Stripes ("Stripes", Float) = 0
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Lighting Off
            ZWrite Off
            Offset -2, -2
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp float _Stripes;
void main()
{
    highp float band = step(0.5, fract((gl_FragCoord.x + gl_FragCoord.y) / 6.0));
    gl_FragData[0] = vec4(_Color.rgb, _Color.a * mix(1.0, band, _Stripes));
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

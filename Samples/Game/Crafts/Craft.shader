// The flying objects, their marks and trajectory lines: the vertex colours (the models are painted
// in their mesh text) times the material's tint, faded out as the cloak rises, both faces drawn
// (fins and lines are flat).
Shader "Game/Craft" {
    Properties {
        _TintColor ("Tint", Color) = (1, 1, 1, 1)
        _Cloak ("Cloak", Float) = 0
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Cull Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "color" Color
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
uniform highp mat4 glstate_matrix_mvp;
varying lowp vec4 colour;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    colour = _glesColor;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _TintColor;
uniform lowp float _Cloak;
varying lowp vec4 colour;
void main()
{
    lowp vec4 c = clamp(colour * _TintColor, 0.0, 1.0);
    c.a *= clamp(1.0 - _Cloak, 0.0, 1.0);
    gl_FragData[0] = c;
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

// The central object's glow: the colour times the tint the effects animate, brightened by each
// of the four light channels a laser shot lights (its w is 1 while the channel is lit).
Shader "Scenes/Glow" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _BaseColor ("Colour", Color) = (1, 1, 1, 1)
        _SecondTint ("Scale", Vector) = (1, 1, 1, 1)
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
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _SecondTint;
void main()
{
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xyz * _SecondTint.xyz, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _BaseColor;
uniform highp vec4 _Vector0;
uniform highp vec4 _Vector1;
uniform highp vec4 _Vector2;
uniform highp vec4 _Vector3;
void main()
{
    lowp float lit = 0.15 * (_Vector0.w + _Vector1.w + _Vector2.w + _Vector3.w);
    gl_FragData[0] = clamp(_BaseColor * _Color + vec4(0.0, 0.0, 0.0, lit), 0.0, 1.0);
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

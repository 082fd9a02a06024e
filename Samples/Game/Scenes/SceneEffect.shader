// The scripted scenes' effect objects (logos, fades, banners): the material's own colour times the
// tint the effects animate, alpha included, blended over what is behind; the scale vector stretches the object about its own origin, so a tween of
// it folds the object in and out.
Shader "Scenes/Effect" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _BaseColor ("Colour", Color) = (1, 1, 1, 1)
        _SecondTint ("Scale", Vector) = (1, 1, 1, 1)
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
void main()
{
    gl_FragData[0] = clamp(_BaseColor * _Color, 0.0, 1.0);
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

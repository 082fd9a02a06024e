// The second overlay: bands of the overlay colour blended over the object drawn before it.
Shader "Modules/OverlayGlaze" {
    Properties {
        _OverlayColor ("Overlay colour", Color) = (1, 1, 1, 0.5)
    }
    SubShader {
        Tags { "RenderType" = "Transparent" }
        Pass {
            Lighting Off
            ZWrite Off
            Offset -1, -1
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
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _OverlayColor;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    lowp float band = step(0.5, fract((xlv_TEXCOORD0.x + xlv_TEXCOORD0.y) * 2.0));
    gl_FragData[0] = vec4(_OverlayColor.rgb, _OverlayColor.a * band);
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

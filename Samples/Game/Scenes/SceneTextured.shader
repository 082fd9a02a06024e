// The central object's textured shells: the texture at the mesh's UVs (which the frame animation
// swaps) moved by the UV transform (which the scroll and jitter animate), times the colour and
// the tint the effects animate, blended over what is behind. The texture repeats, so UVs moved
// past its edge wrap round the sphere.
Shader "Scenes/Textured" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _BaseColor ("Colour", Color) = (1, 1, 1, 1)
        _UVTransform ("UV transform", Vector) = (0, 0, 0, 0)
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
uniform highp vec4 _UVTransform;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy + _UVTransform.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _BaseColor;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_FragData[0] = clamp(texture2D(_MainTex, xlv_TEXCOORD0) * _BaseColor * _Color, 0.0, 1.0);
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

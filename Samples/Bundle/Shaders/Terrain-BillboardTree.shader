// Far trees: one quad per tree cut from the imposter atlas and turned to the camera. Beyond the
// tree distance a quad is dropped.
Shader "Hidden/TerrainEngine/BillboardTree" {
    Properties {
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "AlphaTest" "RenderType" = "TreeBillboard" }
        Pass {
            Lighting Off
            Cull Off
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "color" Color
                    Bind "texcoord" TexCoord0
                    Bind "texcoord1" TexCoord1
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
uniform highp vec4 _TreeBillboardCameraPos;
uniform highp vec4 _TreeBillboardDistances;
varying highp vec2 xlv_UV;
varying lowp vec4 xlv_COLOR;
void main()
{
    // All four corners sit at the tree; the offsets open the quad along the imposter camera's
    // axes. uv0.y is negative on the bottom corners.
    highp vec3 p = _glesVertex.xyz + _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x +
                   _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
    gl_Position = glstate_matrix_mvp * vec4(p, 1.0);
    xlv_UV = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
    highp vec2 d = _glesVertex.xz - _TreeBillboardCameraPos.xz;
    xlv_COLOR = vec4(_glesColor.rgb, dot(d, d) < _TreeBillboardDistances.x ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_UV;
varying lowp vec4 xlv_COLOR;
void main()
{
    // The atlas's full-size level, and a low cut: its small levels average the thin crowns with
    // the empty background until nothing is left of them.
    lowp vec4 c = texture2D(_MainTex, xlv_UV, -8.0);
    if (c.a * xlv_COLOR.a < 0.25)
        discard;
    gl_FragData[0] = vec4(c.rgb * xlv_COLOR.rgb, 1.0);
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

// Tree crowns as the imposter camera draws them into the billboard atlas, cut where the
// texture's alpha is below the material's cutoff (_HalfOverCutoff = 0.5 / cutoff).
Shader "Hidden/TerrainEngine/Tree Leaves Rendertex" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
        _HalfOverCutoff ("0.5 / alpha cutoff", Float) = 1
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    Bind "normal" Normal
                    Bind "texcoord" TexCoord0
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_UV;
varying lowp float xlv_LIGHT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_UV = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    // A fixed sky light: the billboard carries no lighting of its own.
    xlv_LIGHT = 0.55 + 0.45 * max(0.0, dot(normalize(_glesNormal), normalize(vec3(0.3, 1.0, 0.2))));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform highp float _HalfOverCutoff;
varying highp vec2 xlv_UV;
varying lowp float xlv_LIGHT;
void main()
{
    lowp vec4 c = texture2D(_MainTex, xlv_UV) * _Color;
    if (c.a * _HalfOverCutoff < 0.5)
        discard;
    gl_FragData[0] = vec4(c.rgb * xlv_LIGHT, 1.0);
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

// Tree trunks near the camera: bent by the wind, squashed into the billboard as they fade and
// lit by the terrain's first two tree lights. The imposter draws them with the billboard
// shader instead.
Shader "Nature/Tree Bark" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        _MainTex ("Base (RGB)", 2D) = "white" {}
    }
    Dependency "BillboardShader" = "Hidden/TerrainEngine/Tree Bark Rendertex"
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
uniform highp vec4 glstate_lightmodel_ambient;
uniform highp mat4 _TerrainEngineBendTree;
uniform highp vec4 _Scale;
uniform highp vec4 _SquashPlaneNormal;
uniform highp float _SquashAmount;
uniform highp vec4 _TerrainTreeLightDirections0;
uniform highp vec4 _TerrainTreeLightColors0;
uniform highp vec4 _TerrainTreeLightDirections1;
uniform highp vec4 _TerrainTreeLightColors1;
uniform highp vec4 _MainTex_ST;
varying highp vec2 xlv_UV;
varying lowp vec3 xlv_LIGHT;
void main()
{
    // Scaled, bent by the wind (more the higher up), then squashed towards the plane facing the
    // camera as the tree fades into its billboard.
    highp vec3 v = _glesVertex.xyz * _Scale.xyz;
    highp vec3 bent = (_TerrainEngineBendTree * vec4(v, 0.0)).xyz;
    v = mix(v, bent, clamp(v.y * 0.2, 0.0, 1.0));
    highp vec3 n = _SquashPlaneNormal.xyz;
    highp float d = dot(n, v) + _SquashPlaneNormal.w;
    v = mix(v - n * d, v, _SquashAmount);
    gl_Position = glstate_matrix_mvp * vec4(v, 1.0);
    xlv_UV = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    highp vec3 normal = normalize((_TerrainEngineBendTree * vec4(_glesNormal, 0.0)).xyz);
    xlv_LIGHT = glstate_lightmodel_ambient.rgb * 2.0 +
                max(0.0, dot(normal, _TerrainTreeLightDirections0.xyz)) * _TerrainTreeLightColors0.rgb +
                max(0.0, dot(normal, _TerrainTreeLightDirections1.xyz)) * _TerrainTreeLightColors1.rgb;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_UV;
varying lowp vec3 xlv_LIGHT;
void main()
{
    lowp vec4 c = texture2D(_MainTex, xlv_UV) * _Color;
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

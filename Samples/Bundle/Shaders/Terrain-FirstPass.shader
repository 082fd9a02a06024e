// The terrain's first four layers, blended by the control map's channels and lit by a fixed sky
// light; the passes of further layers add themselves on top.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" {}
        _Splat3 ("Layer 3 (A)", 2D) = "white" {}
        _Splat2 ("Layer 2 (B)", 2D) = "white" {}
        _Splat1 ("Layer 1 (G)", 2D) = "white" {}
        _Splat0 ("Layer 0 (R)", 2D) = "white" {}
        _MainTex ("BaseMap (RGB)", 2D) = "white" {}
    }
    Dependency "AddPassShader" = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"
    Dependency "BaseMapShader" = "Diffuse"
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-100" "RenderType" = "Opaque" }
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
uniform highp vec4 _Control_ST;
uniform highp vec4 _Splat0_ST;
uniform highp vec4 _Splat1_ST;
uniform highp vec4 _Splat2_ST;
uniform highp vec4 _Splat3_ST;
varying highp vec2 xlv_CONTROL;
varying highp vec4 xlv_UV01;
varying highp vec4 xlv_UV23;
varying lowp float xlv_LIGHT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_CONTROL = uv * _Control_ST.xy + _Control_ST.zw;
    xlv_UV01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_UV23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
    // A fixed sky light from above and a little aside.
    xlv_LIGHT = 0.45 + 0.55 * max(0.0, dot(normalize(_glesNormal), normalize(vec3(0.3, 1.0, 0.2))));
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying highp vec2 xlv_CONTROL;
varying highp vec4 xlv_UV01;
varying highp vec4 xlv_UV23;
varying lowp float xlv_LIGHT;
void main()
{
    lowp vec4 w = texture2D(_Control, xlv_CONTROL);
    lowp vec3 c = w.r * texture2D(_Splat0, xlv_UV01.xy).rgb + w.g * texture2D(_Splat1, xlv_UV01.zw).rgb +
                  w.b * texture2D(_Splat2, xlv_UV23.xy).rgb + w.a * texture2D(_Splat3, xlv_UV23.zw).rgb;
    gl_FragData[0] = vec4(c * xlv_LIGHT, 1.0);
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

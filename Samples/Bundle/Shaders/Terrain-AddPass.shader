// Four further terrain layers added on top of the passes before them, lit as the first four.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" {
    Properties {
        _Control ("Control (RGBA)", 2D) = "red" {}
        _Splat3 ("Layer 3 (A)", 2D) = "white" {}
        _Splat2 ("Layer 2 (B)", 2D) = "white" {}
        _Splat1 ("Layer 1 (G)", 2D) = "white" {}
        _Splat0 ("Layer 0 (R)", 2D) = "white" {}
        _MainTex ("BaseMap (RGB)", 2D) = "white" {}
    }
    SubShader {
        Tags { "SplatCount" = "4" "Queue" = "Geometry-99" "RenderType" = "Opaque" }
        Pass {
            Tags { "LightMode" = "ForwardBase" }
            ZWrite Off
            ZTest LEqual
            Blend One One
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
uniform highp mat4 _Object2World;
uniform highp vec4 vorna_4LightPosX0;
uniform highp vec4 vorna_4LightPosY0;
uniform highp vec4 vorna_4LightPosZ0;
uniform highp vec4 vorna_4LightAtten0;
uniform lowp vec4 vorna_LightColor0;
uniform lowp vec4 vorna_LightColor1;
uniform lowp vec4 vorna_LightColor2;
uniform lowp vec4 vorna_LightColor3;
uniform highp vec4 vorna_SHAr;
uniform highp vec4 vorna_SHAg;
uniform highp vec4 vorna_SHAb;
uniform highp vec4 vorna_SHBr;
uniform highp vec4 vorna_SHBg;
uniform highp vec4 vorna_SHBb;
uniform highp vec4 vorna_SHC;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
lowp vec3 VertexLight(highp vec3 worldPos, highp vec3 n, highp vec3 lightPos, highp float atten, lowp vec3 color)
{
    highp vec3 d = lightPos - worldPos;
    highp float d2 = max(dot(d, d), 0.000001);
    return color * (max(dot(n, d * inversesqrt(d2)), 0.0) / (1.0 + d2 * atten));
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec2 uv = _glesMultiTexCoord0.xy;
    xlv_CONTROL = uv * _Control_ST.xy + _Control_ST.zw;
    xlv_UV01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);
    xlv_UV23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);
    // The scene's lights: the main directional light per pixel, the ambient and the lights folded
    // into the spherical harmonics and four vertex lights per vertex.
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    xlv_NORMAL = n;
    highp vec4 n1 = vec4(n, 1.0);
    highp vec4 n2 = n.xyzz * n.yzzx;
    lowp vec3 light = vec3(dot(vorna_SHAr, n1), dot(vorna_SHAg, n1), dot(vorna_SHAb, n1));
    light += vec3(dot(vorna_SHBr, n2), dot(vorna_SHBg, n2), dot(vorna_SHBb, n2));
    light += vorna_SHC.rgb * (n.x * n.x - n.y * n.y);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.x, vorna_4LightPosY0.x, vorna_4LightPosZ0.x), vorna_4LightAtten0.x, vorna_LightColor0.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.y, vorna_4LightPosY0.y, vorna_4LightPosZ0.y), vorna_4LightAtten0.y, vorna_LightColor1.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.z, vorna_4LightPosY0.z, vorna_4LightPosZ0.z), vorna_4LightAtten0.z, vorna_LightColor2.rgb);
    light += VertexLight(worldPos, n, vec3(vorna_4LightPosX0.w, vorna_4LightPosY0.w, vorna_4LightPosZ0.w), vorna_4LightAtten0.w, vorna_LightColor3.rgb);
    xlv_COLOR = light;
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
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
varying highp vec3 xlv_NORMAL;
varying lowp vec3 xlv_COLOR;
void main()
{
    lowp vec4 w = texture2D(_Control, xlv_CONTROL);
    lowp vec3 c = w.r * texture2D(_Splat0, xlv_UV01.xy).rgb + w.g * texture2D(_Splat1, xlv_UV01.zw).rgb +
                  w.b * texture2D(_Splat2, xlv_UV23.xy).rgb + w.a * texture2D(_Splat3, xlv_UV23.zw).rgb;
    highp float diffuse = max(dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz), 0.0);
    // Doubled as the base map's vertex lighting is, so near and distant patches meet evenly.
    gl_FragData[0] = vec4(c * (xlv_COLOR + _LightColor0.rgb * diffuse) * 2.0, 1.0);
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

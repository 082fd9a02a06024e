// A nation's land over the globe: its material's colour (the owner's), brighter on high ground
// (the relief texture's green), lit as the sea below it is, and darkened where the nation map's
// alpha holds the craters of strikes. The mesh carries the map's texture coordinates.
Shader "Game/GlobeLand" {
    Properties {
        _Color ("Land", Color) = (0.55, 0.53, 0.42, 1)
        _MainTex ("Nations (alpha: craters)", 2D) = "white" {}
        _ReliefTex ("Relief (green: height)", 2D) = "black" {}
        _CraterColor ("Crater", Color) = (0.06, 0.05, 0.04, 1)
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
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
uniform highp mat4 _Object2World;
uniform highp vec3 _WorldSpaceCameraPos;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec2 xlv_LIGHT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
    highp vec3 p = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize(p);
    highp vec3 toEye = normalize(_WorldSpaceCameraPos - p);
    highp vec3 eye = normalize(_WorldSpaceCameraPos);
    highp vec3 side = cross(eye, vec3(0.0, 1.0, 0.0));
    highp vec3 toSun = normalize(eye + vec3(0.0, 0.55, 0.0) + side * (0.5 / max(length(side), 0.2)));
    highp float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    xlv_LIGHT = vec2(0.35 + 0.75 * max(dot(n, toSun), 0.0), 0.35 * rim);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ReliefTex;
uniform lowp vec4 _Color;
uniform lowp vec4 _CraterColor;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec2 xlv_LIGHT;
void main()
{
    lowp float height = texture2D(_ReliefTex, xlv_TEXCOORD0).g;
    lowp vec3 land = _Color.rgb * (0.82 + 0.36 * height) * xlv_LIGHT.x + vec3(0.2, 0.3, 0.5) * xlv_LIGHT.y;
    lowp float crater = texture2D(_MainTex, xlv_TEXCOORD0).a;
    gl_FragData[0] = vec4(mix(land, _CraterColor.rgb, crater * 0.85), 1.0);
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

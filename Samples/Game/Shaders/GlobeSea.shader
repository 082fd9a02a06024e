// The globe of a world on land: its sea, deep far out and light in the shallows (the relief
// texture's red), lit from above and beside the camera with a glint and a bright limb, so that
// it reads as a ball. The main texture is the nation map the picker reads: only its alpha shows,
// as the craters burnt in where strikes land. The land lies over it (Game/GlobeLand).
Shader "Game/GlobeSea" {
    Properties {
        _MainTex ("Nations (alpha: craters)", 2D) = "white" {}
        _ReliefTex ("Relief (red: shallows)", 2D) = "black" {}
        _DeepColor ("Deep sea", Color) = (0.04, 0.11, 0.26, 1)
        _ShallowColor ("Shallows", Color) = (0.16, 0.42, 0.58, 1)
        _CraterColor ("Crater", Color) = (0.05, 0.04, 0.04, 1)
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
varying lowp vec3 xlv_LIGHT;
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
    highp float diffuse = max(dot(n, toSun), 0.0);
    highp float glint = pow(max(dot(reflect(-toSun, n), toEye), 0.0), 28.0);
    highp float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    xlv_LIGHT = vec3(0.25 + 0.85 * diffuse, 0.14 * glint, 0.5 * rim);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _ReliefTex;
uniform lowp vec4 _DeepColor;
uniform lowp vec4 _ShallowColor;
uniform lowp vec4 _CraterColor;
varying highp vec2 xlv_TEXCOORD0;
varying lowp vec3 xlv_LIGHT;
void main()
{
    lowp float shallow = texture2D(_ReliefTex, xlv_TEXCOORD0).r;
    lowp vec3 sea = mix(_DeepColor.rgb, _ShallowColor.rgb, shallow) * xlv_LIGHT.x;
    sea += vec3(xlv_LIGHT.y) + vec3(0.25, 0.45, 0.8) * xlv_LIGHT.z;
    lowp float crater = texture2D(_MainTex, xlv_TEXCOORD0).a;
    gl_FragData[0] = vec4(mix(sea, _CraterColor.rgb, crater * 0.8), 1.0);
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

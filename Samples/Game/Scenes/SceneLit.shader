// The scripted scenes' lit surfaces: lit per vertex only from the light manager's globals (the
// engine lights are off there): the ambient colour, the main light along its direction (pushed
// normalised over four components, so only its xyz is used, renormalised), the point light and up
// to four vertex lights fading to nothing at their range, plus the extra colour scaled by the
// extra float; all of it times the material's tint.
Shader "Scenes/Lit" {
    Properties {
        _Color ("Tint", Color) = (1, 1, 1, 1)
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
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec4 _MainLightColor;
uniform highp vec4 _MainLightDirection;
uniform highp vec4 _PointLightColor;
uniform highp vec4 _PointLightPosition;
uniform highp float _PointLightRange;
uniform highp vec4 _VertexLightRed;
uniform highp vec4 _VertexLightGreen;
uniform highp vec4 _VertexLightBlue;
uniform highp vec4 _VertexLightX;
uniform highp vec4 _VertexLightY;
uniform highp vec4 _VertexLightZ;
uniform highp vec4 _VertexLightRange;
uniform highp vec4 _ExtraColor;
uniform highp float _ExtraFloat;
uniform highp vec4 _AmbientA;
uniform lowp vec4 _Color;
varying lowp vec4 xlv_COLOR;
highp vec3 Lamp(highp vec3 worldPos, highp vec3 n, highp vec3 lampPos, highp float range, highp vec3 colour)
{
    highp vec3 d = lampPos - worldPos;
    highp float distance = max(length(d), 0.0001);
    highp float fade = clamp(1.0 - distance / max(range, 0.0001), 0.0, 1.0);
    return colour * max(dot(n, d / distance), 0.0) * fade;
}
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 worldPos = (_Object2World * _glesVertex).xyz;
    highp vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);
    highp vec3 light = _AmbientA.rgb + _ExtraColor.rgb * _ExtraFloat;
    highp vec3 toMain = _MainLightDirection.xyz;
    if (dot(toMain, toMain) > 0.0)
        light += _MainLightColor.rgb * max(dot(n, normalize(toMain)), 0.0);
    light += Lamp(worldPos, n, _PointLightPosition.xyz, _PointLightRange, _PointLightColor.rgb);
    for (int i = 0; i < 4; ++i)
        light += Lamp(worldPos, n, vec3(_VertexLightX[i], _VertexLightY[i], _VertexLightZ[i]), _VertexLightRange[i],
                      vec3(_VertexLightRed[i], _VertexLightGreen[i], _VertexLightBlue[i]));
    xlv_COLOR = vec4(_Color.rgb * light, _Color.a);
}
#endif
#ifdef FRAGMENT
varying lowp vec4 xlv_COLOR;
void main()
{
    gl_FragData[0] = xlv_COLOR;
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

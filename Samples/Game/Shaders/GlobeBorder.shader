// A nation's border, the band along the inside of its outline, in its material's colour (the
// owner's border), lit as the land is and drawn just over it.
Shader "Game/GlobeBorder" {
    Properties {
        _Color ("Border", Color) = (0.8, 0.78, 0.66, 1)
    }
    SubShader {
        Tags { "Queue" = "Geometry" "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Offset -1, -1
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp vec3 _WorldSpaceCameraPos;
varying lowp float xlv_LIGHT;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    highp vec3 p = (_Object2World * _glesVertex).xyz;
    highp vec3 eye = normalize(_WorldSpaceCameraPos);
    highp vec3 side = cross(eye, vec3(0.0, 1.0, 0.0));
    highp vec3 toSun = normalize(eye + vec3(0.0, 0.55, 0.0) + side * (0.5 / max(length(side), 0.2)));
    xlv_LIGHT = 0.45 + 0.65 * max(dot(normalize(p), toSun), 0.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
varying lowp float xlv_LIGHT;
void main()
{
    gl_FragData[0] = vec4(_Color.rgb * xlv_LIGHT, 1.0);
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

// The first overlay: the mesh pushed out along its normals, back faces only, so it rims the
// object drawn after it.
Shader "Modules/OverlayShell" {
    Properties {
        _OverlayColor ("Overlay colour", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Lighting Off
            Cull Front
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
void main()
{
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xyz + _glesNormal * 0.08, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _OverlayColor;
void main()
{
    gl_FragData[0] = _OverlayColor;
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

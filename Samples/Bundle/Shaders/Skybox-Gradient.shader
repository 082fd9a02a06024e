// A sky without textures: the view direction (the skybox's texture coordinate) blends from the
// ground colour through the horizon to the sky colour.
Shader "Skybox/Gradient" {
    Properties {
        _SkyColor ("Sky", Color) = (0.25, 0.45, 0.8, 1)
        _HorizonColor ("Horizon", Color) = (0.8, 0.85, 0.9, 1)
        _GroundColor ("Ground", Color) = (0.3, 0.28, 0.25, 1)
    }
    SubShader {
        Tags { "Queue" = "Background" "RenderType" = "Background" }
        Pass {
            Cull Off
            ZWrite Off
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
varying highp vec3 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _SkyColor;
uniform lowp vec4 _HorizonColor;
uniform lowp vec4 _GroundColor;
varying highp vec3 xlv_TEXCOORD0;
void main()
{
    highp float h = normalize(xlv_TEXCOORD0).y;
    lowp vec3 sky = mix(_HorizonColor.rgb, _SkyColor.rgb, pow(max(h, 0.0), 0.6));
    lowp vec3 ground = mix(_HorizonColor.rgb, _GroundColor.rgb, pow(max(-h, 0.0), 0.4));
    gl_FragData[0] = vec4(h >= 0.0 ? sky : ground, 1.0);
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
    Fallback Off
}

// The scene's shaders as Shadeline text.
public static class OrvoSmokeShaders
{
    // Opaque, textured, its UVs moved by the UV transform and brightened by the fade.
    public const string Base = @"Shader ""OrvoTest/Base"" {
    Properties {
        _Color (""Color"", Color) = (1, 1, 1, 1)
        _MainTex (""Texture"", 2D) = ""white"" {}
        _UVTransform (""UV transform"", Vector) = (0, 0, 0, 0)
        _Fade (""Fade"", Float) = 0
    }
    SubShader {
        Tags { ""RenderType"" = ""Opaque"" }
        Pass {
            Lighting Off
            Program ""vp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    Bind ""vertex"" Vertex
                    Bind ""texcoord"" TexCoord0
                    ""!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _UVTransform;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy + _UVTransform.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp vec4 _Color;
uniform lowp float _Fade;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_FragData[0] = texture2D(_MainTex, fract(xlv_TEXCOORD0)) * _Color + vec4(_Fade, _Fade, _Fade, 0.0);
}
#endif
""
                }
            }
            Program ""fp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    ""!!GLES""
                }
            }
        }
    }
}";

    // One cell of a sprite sheet: the UV transform is the cell's top left corner, the tiling its size.
    public const string Sprite = @"Shader ""OrvoTest/Sprite"" {
    Properties {
        _MainTex (""Cells"", 2D) = ""white"" {}
        _UVTransform (""Cell corner"", Vector) = (0, 1, 0, 1)
        _TilingOffset (""Cell size"", Vector) = (0.25, 0.25, 0, 0)
    }
    SubShader {
        Tags { ""RenderType"" = ""Opaque"" }
        Pass {
            Lighting Off
            Cull Off
            Program ""vp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    Bind ""vertex"" Vertex
                    Bind ""texcoord"" TexCoord0
                    ""!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _UVTransform;
uniform highp vec4 _TilingOffset;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = vec2(_glesMultiTexCoord0.x * _TilingOffset.x + _UVTransform.x,
                         (_glesMultiTexCoord0.y - 1.0) * _TilingOffset.y + _UVTransform.y);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_FragData[0] = texture2D(_MainTex, xlv_TEXCOORD0);
}
#endif
""
                }
            }
            Program ""fp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    ""!!GLES""
                }
            }
        }
    }
}";

    // The first overlay: the mesh pushed out along its normals, back faces only, so it rims the object drawn
    // after it.
    public const string OverlayShell = @"Shader ""OrvoTest/OverlayShell"" {
    Properties {
        _OverlayColor (""Overlay colour"", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { ""RenderType"" = ""Opaque"" }
        Pass {
            Lighting Off
            Cull Front
            Program ""vp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    Bind ""vertex"" Vertex
                    Bind ""normal"" Normal
                    ""!!GLES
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
""
                }
            }
            Program ""fp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    ""!!GLES""
                }
            }
        }
    }
}";

    // The second overlay: bands of the overlay colour blended over the object drawn before it.
    public const string OverlayGlaze = @"Shader ""OrvoTest/OverlayGlaze"" {
    Properties {
        _OverlayColor (""Overlay colour"", Color) = (1, 1, 1, 0.5)
    }
    SubShader {
        Tags { ""RenderType"" = ""Transparent"" }
        Pass {
            Lighting Off
            ZWrite Off
            Offset -1, -1
            Blend SrcAlpha OneMinusSrcAlpha
            Program ""vp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    Bind ""vertex"" Vertex
                    Bind ""texcoord"" TexCoord0
                    ""!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _OverlayColor;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    lowp float band = step(0.5, fract((xlv_TEXCOORD0.x + xlv_TEXCOORD0.y) * 2.0));
    gl_FragData[0] = vec4(_OverlayColor.rgb, _OverlayColor.a * band);
}
#endif
""
                }
            }
            Program ""fp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    ""!!GLES""
                }
            }
        }
    }
}";
}

// The reveal overlay over the globe: a veil over what the player has not yet seen. Its texture's
// alpha marks the revealed patches (the player's own nations at a war's start), where the veil
// opens; elsewhere the texture's tint lies over the globe at half the material colour's alpha
// (the whole overlay's visibility), so the enemies' colours and borders still show through it.
// Blended over the globe, no depth written.
Shader "Game/GlobeOverlay" {
    Properties {
        _OverlayTex ("Revealed (alpha)", 2D) = "black" {}
        _Color ("Overlay", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Pass {
            Lighting Off
            ZWrite Off
            Blend SrcAlpha OneMinusSrcAlpha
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
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _OverlayTex;
uniform lowp vec4 _Color;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    lowp vec4 overlay = texture2D(_OverlayTex, xlv_TEXCOORD0);
    gl_FragData[0] = vec4(overlay.rgb * _Color.rgb, (1.0 - overlay.a) * _Color.a * 0.5);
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

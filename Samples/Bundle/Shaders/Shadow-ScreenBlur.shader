// Softens a screen-space shadow texture with eight taps of a fixed pattern, weighting down
// taps whose depth differs from the centre's.
Shader "Hidden/Shadow-ScreenBlur" {
    Properties {
        _MainTex ("Shadows", 2D) = "white" {}
    }
    SubShader {
        Pass {
            ZTest Always Cull Off ZWrite Off
            Fog { Mode Off }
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
uniform highp sampler2D _MainTex;
uniform highp vec4 vorna_ShadowBlurParams;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
// Red holds the shadow, green and blue the depth as a fraction of the far distance.
highp float UnpackDepth(highp vec4 texel)
{
    return dot(texel.gb, vec2(1.0, 1.0 / 255.0));
}
void Tap(highp vec2 uv, highp vec2 offset, highp float depth, inout highp float sum, inout highp float weight)
{
    highp vec4 texel = texture2D(_MainTex, uv + offset);
    // Taps across a depth edge belong to another surface and count less.
    highp float tolerance = vorna_ShadowBlurParams.x + depth * vorna_ShadowBlurParams.y;
    highp float w = clamp(1.0 - abs(UnpackDepth(texel) - depth) / max(tolerance, 0.00001), 0.0, 1.0);
    sum += texel.r * w;
    weight += w;
}
void main()
{
    highp vec2 uv = xlv_TEXCOORD0;
    highp vec4 center = texture2D(_MainTex, uv);
    highp float depth = UnpackDepth(center);
    highp float sum = center.r;
    highp float weight = 1.0;
    Tap(uv, _BlurOffsets0.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets1.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets2.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets3.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets4.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets5.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets6.xy, depth, sum, weight);
    Tap(uv, _BlurOffsets7.xy, depth, sum, weight);
    gl_FragData[0] = vec4(sum / weight, center.gba);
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

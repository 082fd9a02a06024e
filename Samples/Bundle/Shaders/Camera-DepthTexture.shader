// The camera depth texture's replacement shader: opaque objects write their depth, packed into
// the four 8-bit channels of the target.
Shader "Hidden/Camera-DepthTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
            Program "vp" {
                SubProgram "gles " {
                    Keywords { }
                    Bind "vertex" Vertex
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp float xlv_DEPTH;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_DEPTH = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT
varying highp float xlv_DEPTH;
void main()
{
    highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(xlv_DEPTH, 0.999999));
    enc -= enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
    gl_FragData[0] = enc;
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

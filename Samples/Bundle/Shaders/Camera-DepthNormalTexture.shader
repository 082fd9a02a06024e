// The camera depth-normals texture's replacement shader: opaque objects write their view-space
// normal (stereographic, in red and green) and their linear depth over the far plane (16 bits,
// in blue and alpha).
Shader "Hidden/Camera-DepthNormalTexture" {
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Pass {
            Fog { Mode Off }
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NORMALDEPTH;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    xlv_NORMALDEPTH.xyz = mat3(glstate_matrix_invtrans_modelview0) * _glesNormal;
    xlv_NORMALDEPTH.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NORMALDEPTH;
void main()
{
    highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
    highp vec2 encoded = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
    highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(xlv_NORMALDEPTH.w, 0.0, 0.999999));
    depth.x -= depth.y / 255.0;
    gl_FragData[0] = vec4(encoded, depth);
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

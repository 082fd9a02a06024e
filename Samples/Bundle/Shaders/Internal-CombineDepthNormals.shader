// The light pre-pass camera's depth-normals texture, made from its depth and normals buffers and
// encoded as the camera's own one: the view-space normal (stereographic, in red and green) and
// the linear depth over the far plane (16 bits, in blue and alpha). Pixels at the far plane are
// left as cleared.
Shader "Hidden/Internal-CombineDepthNormals" {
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
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 xlv_TEXCOORD0;
void main()
{
    highp float z = texture2D(_CameraDepthTexture, xlv_TEXCOORD0).x;
    if (z >= 1.0)
        discard;
    highp float depth = 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y);
    highp vec3 worldNormal = texture2D(_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
    // _WorldToCamera is the camera transform's, whose z axis looks forward; view space looks
    // down minus z.
    highp vec3 n = mat3(_WorldToCamera) * worldNormal;
    n = normalize(vec3(n.xy, -n.z));
    highp vec2 encoded = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
    highp vec2 depthBits = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.999999));
    depthBits.x -= depthBits.y / 255.0;
    gl_FragData[0] = vec4(encoded, depthBits);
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

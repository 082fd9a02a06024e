// Text from a glyph atlas: the vertex colour, covered by the atlas's alpha, blended over what is
// behind it. Text meshes carry no normals, so nothing is lit.
Shader "GUI/Text Shader" {
    Properties {
        _MainTex ("Font Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        BindChannels {
            Bind "Color", color
            Bind "Vertex", vertex
            Bind "TexCoord", texcoord
        }
        Pass {
            SetTexture [_MainTex] { combine primary, texture * primary }
        }
    }
}

// The sprite toolkit's text: the vertex colour, its alpha times the coverage in the font atlas's
// alpha, blended over what is behind, both faces drawn and no depth written.
Shader "Toolkit2D/Text" {
    Properties {
        _MainTex ("Font atlas", 2D) = "white" {}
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

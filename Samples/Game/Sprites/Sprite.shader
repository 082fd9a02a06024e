// The sprite toolkit's sprites: the atlas times the vertex colour, blended over what is behind,
// both faces drawn (mirrored sprites turn their winding round) and no depth written.
Shader "Toolkit2D/Sprite" {
    Properties {
        _MainTex ("Atlas", 2D) = "white" {}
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
            SetTexture [_MainTex] { combine texture * primary }
        }
    }
}

// Sprites of collections that premultiply: atlas and vertex colours carry their alpha already.
Shader "Toolkit2D/Sprite Premultiplied" {
    Properties {
        _MainTex ("Atlas", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        Cull Off
        ZWrite Off
        Fog { Mode Off }
        Blend One OneMinusSrcAlpha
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

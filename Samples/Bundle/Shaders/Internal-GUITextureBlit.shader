// Immediate-mode GUI textures drawn without blending: the texture times the vertex colour
// replaces what is behind it inside the GUI clip (the global _GUIClipTexture, its coordinates
// generated from the position by _GUIClipTextureMatrix); outside the clip nothing is written. No
// depth test or write, both faces.
Shader "Hidden/Internal-GUITextureBlit" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "ForceSupported" = "True" }
        Lighting Off
        AlphaTest Greater 0.5
        Cull Off
        ZWrite Off
        ZTest Always
        Fog { Mode Off }
        BindChannels {
            Bind "Vertex", vertex
            Bind "Color", color
            Bind "TexCoord", texcoord
        }
        Pass {
            SetTexture [_MainTex] { combine primary * texture }
            SetTexture [_GUIClipTexture] { combine previous, texture alpha }
        }
    }
}

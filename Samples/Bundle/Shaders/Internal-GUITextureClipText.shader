// Immediate-mode GUI text: the vertex colour (the text's colour) tinted by _Color, covered by the
// glyph atlas's alpha, masked by the GUI clip texture and blended over what is behind it; no
// depth test or write, both faces.
Shader "Hidden/Internal-GUITextureClipText" {
    Properties {
        _MainTex ("Font Texture", 2D) = "white" {}
        _Color ("Text Color", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "ForceSupported" = "True" }
        Lighting Off
        Blend SrcAlpha OneMinusSrcAlpha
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
            SetTexture [_MainTex] { constantColor [_Color] combine primary * constant, texture alpha * primary }
            SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }
        }
    }
}

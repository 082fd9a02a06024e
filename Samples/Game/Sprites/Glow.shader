// The globe's glow layers: one colour, its alpha the strength, added over what is behind. Only
// the shell's inside is drawn and the globe hides what lies behind it, so each layer rims the
// globe; no depth written.
Shader "Game/Glow" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _Color ("Glow", Color) = (0, 0.5, 0.85, 0.5)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        Cull Front
        ZWrite Off
        Fog { Mode Off }
        Blend SrcAlpha One
        Pass {
            SetTexture [_MainTex] { constantColor [_Color] combine constant }
        }
    }
}

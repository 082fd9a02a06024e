// The reveal overlay over the globe: its texture's alpha marks the revealed patches, the
// material colour's alpha is the whole overlay's visibility; blended over the globe, no depth
// written.
Shader "Game/GlobeOverlay" {
    Properties {
        _OverlayTex ("Revealed (alpha)", 2D) = "white" {}
        _Color ("Overlay", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Lighting Off
        ZWrite Off
        Blend SrcAlpha OneMinusSrcAlpha
        Pass {
            SetTexture [_OverlayTex] { constantColor [_Color] combine texture * constant }
        }
    }
}

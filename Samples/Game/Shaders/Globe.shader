// The globe: its nation map as it is, darkened towards the crater colour by the texture's alpha,
// which is clear at the start and burnt in where strikes land.
Shader "Game/Globe" {
    Properties {
        _MainTex ("Nations (alpha: craters)", 2D) = "white" {}
        _Color ("Crater", Color) = (0.08, 0.06, 0.05, 1)
    }
    SubShader {
        Tags { "RenderType" = "Opaque" }
        Lighting Off
        Pass {
            SetTexture [_MainTex] { constantColor [_Color] combine constant lerp(texture) texture }
        }
    }
}

// Screen-space textured rectangles (GUI textures, Graphics.DrawTexture): the texture times the
// vertex colour, doubled, so that the neutral tint (0.5, 0.5, 0.5, 0.5) shows the texture as it
// is; blended over what is behind it, no depth test or write, both faces.
Shader "Hidden/Internal-GUITexture" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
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
            SetTexture [_MainTex] { combine primary * texture DOUBLE, primary * texture DOUBLE }
        }
    }
}

// Canvas UI elements: the texture times the vertex colour and the tint, blended over what is
// behind it. The depth test comes from the canvas ("vorna_GUIZTestMode": always for overlays,
// less-or-equal among the scene); a mask's copies write and remove its stencil value
// ("_StencilOp", "_Stencil") and the mask end draws no colour ("_ColorMask" 0). Elements clip to a
// mask with a material whose "_StencilComp" is Equal and "_Stencil" the mask's depth.
Shader "UI/Default" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _Color ("Tint", Color) = (1, 1, 1, 1)
        _StencilComp ("Stencil Comparison", Float) = 8
        _Stencil ("Stencil ID", Float) = 0
        _StencilOp ("Stencil Operation", Float) = 0
        _ColorMask ("Color Mask", Float) = 15
    }
    SubShader {
        Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
        Stencil {
            Ref [_Stencil]
            Comp [_StencilComp]
            Pass [_StencilOp]
        }
        Lighting Off
        Cull Off
        ZWrite Off
        ZTest [vorna_GUIZTestMode]
        Fog { Mode Off }
        Blend SrcAlpha OneMinusSrcAlpha
        ColorMask [_ColorMask]
        BindChannels {
            Bind "Vertex", vertex
            Bind "Color", color
            Bind "TexCoord", texcoord
        }
        Pass {
            SetTexture [_MainTex] { combine texture * primary }
            SetTexture [_MainTex] { constantColor [_Color] combine previous * constant }
        }
    }
}

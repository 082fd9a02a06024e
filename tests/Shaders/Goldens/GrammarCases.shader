// Grammar cases with golden token stream (GrammarCases.tokens) and parse dump (.parse).
Shader "Tests/Grammar Cases" {
    Properties {
        _Color ("Main Color", Color) = (1, 1, 1, 1)
        [HideInInspector] _Cutoff ("Cutoff", Range (0, 1)) = 0.5
        _MainTex ("Base", 2D) = "white" { TexGen EyeLinear }
    }
    Category {
        Blend SrcAlpha OneMinusSrcAlpha
        SubShader {
            Tags { "Queue" = "Transparent+10" }
            Pass {
                Name "Pairs"
                ZTest On
                Blend One One, Zero One
                SetTexture [_MainTex] { combine texture * primary DOUBLE }
            }
            Pass {
                ZTest Off
                Cull Front
                AlphaTest Greater [_Cutoff]
                SetTexture [_MainTex] { combine texture, previous alpha + texture }
            }
            Pass {
                ZTest LEqual
                Program "vp" { SubProgram { "first" } }
                Program "vp" { SubProgram { "second" } }
                SetTexture [_MainTex] { constantColor [_Color] combine texture lerp (texture) constant, one - texture }
            }
        }
    }
    Fallback "VertexLit"
}

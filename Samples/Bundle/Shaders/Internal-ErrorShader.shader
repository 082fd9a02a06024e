// Drawn in place of any shader that cannot run: flat magenta, unlit, both faces.
Shader "Hidden/InternalErrorShader" {
    SubShader {
        Pass {
            Fog { Mode Off }
            Lighting Off
            Color (1, 0, 1, 1)
            ZTest LEqual
            Cull Off
        }
    }
    Fallback Off
}

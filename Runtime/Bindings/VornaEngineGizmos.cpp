// Native side of VornaEngine.Gizmos: the player draws no gizmos, so every call returns at once
// without reading its arguments.
#include "Runtime/Mono/InternalCalls.h"

namespace
{
void Gizmos_DrawTwoPoints(const void*, const void*) {}
void Gizmos_DrawWireSphere(const void*, float) {}
void Gizmos_SetState(const void*) {}

const InternalCallBindingUnit s_GizmosBindings(
    "Gizmos",
    {
        {"VornaEngine.Gizmos::INTERNAL_CALL_DrawLine", BindInternalCall<&Gizmos_DrawTwoPoints>()},
        {"VornaEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", BindInternalCall<&Gizmos_DrawWireSphere>()},
        {"VornaEngine.Gizmos::INTERNAL_CALL_DrawWireCube", BindInternalCall<&Gizmos_DrawTwoPoints>()},
        {"VornaEngine.Gizmos::INTERNAL_CALL_DrawCube", BindInternalCall<&Gizmos_DrawTwoPoints>()},
        {"VornaEngine.Gizmos::INTERNAL_set_color", BindInternalCall<&Gizmos_SetState>()},
        {"VornaEngine.Gizmos::INTERNAL_set_matrix", BindInternalCall<&Gizmos_SetState>()},
    });
} // namespace

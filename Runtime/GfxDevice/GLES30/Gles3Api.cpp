/*
 * Fills one process-wide table with the addresses of the linked GL functions, on the first request
 * for it.
 */
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

namespace
{
Gles3Api MakeProcessGles3Api()
{
    Gles3Api api;
#define VORNA_GLES3_TABLE_FILL(name) api.name = &::name;
    VORNA_GLES3_FUNCTIONS(VORNA_GLES3_TABLE_FILL)
#undef VORNA_GLES3_TABLE_FILL
    return api;
}
} // namespace

const Gles3Api& GetGles3Api()
{
    static const Gles3Api api = MakeProcessGles3Api();
    return api;
}

/*
 * Keeps the process-wide engine seam, constant-initialised so that it is ready before any dynamic
 * initialiser asks for it.
 */
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ISubstanceEngine> s_SubstanceEngineSeam;
} // namespace

ISubstanceEngine& GetSubstanceEngine()
{
    return s_SubstanceEngineSeam.Get();
}

ISubstanceEngine* SetSubstanceEngine(ISubstanceEngine* engine)
{
    return s_SubstanceEngineSeam.Set(engine);
}

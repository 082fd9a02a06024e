/*
 * Keeps the installed presentation hook in one constant-initialised seam, so either function may
 * run during another file's static initialisation.
 */
#include "Runtime/GfxDevice/IFramePresentation.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IFramePresentation> s_FramePresentationSeam;
}

IFramePresentation& GetFramePresentation()
{
    return s_FramePresentationSeam.Get();
}

IFramePresentation* SetFramePresentation(IFramePresentation* presentation)
{
    return s_FramePresentationSeam.Set(presentation);
}

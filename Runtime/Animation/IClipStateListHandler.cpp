/*
 * Keeps the one replaceable handler for clip state lists in a seam that the getter and setter
 * share.
 */
#include "Runtime/Animation/IClipStateListHandler.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IClipStateListHandler> s_ClipStateListHandlerSeam;
}

IClipStateListHandler& GetClipStateListHandler()
{
    return s_ClipStateListHandlerSeam.Get();
}

IClipStateListHandler* SetClipStateListHandler(IClipStateListHandler* handler)
{
    return s_ClipStateListHandlerSeam.Set(handler);
}

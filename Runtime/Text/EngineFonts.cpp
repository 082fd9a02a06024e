#include "Runtime/Text/EngineFonts.h"

#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"

void EngineFonts::SelectDefaultFont()
{
    // Looked up now and kept, so text drawn later never searches the resources again.
    GetBuiltinDefaultFont();
}

void EngineFonts::PurgeTextLayouts(int idleFrames)
{
    TextLayoutCache::Purge(idleFrames);
}

void EngineFonts::ClearTextLayoutCache()
{
    TextLayoutCache::Clear();
}

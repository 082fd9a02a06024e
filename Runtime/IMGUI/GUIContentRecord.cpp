/*
 * Looks the image up from its instance ID on each call, so the record never holds a texture
 * pointer that could go stale.
 */
#include "Runtime/IMGUI/GUIContentRecord.h"

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture.h"

Texture* GUIContentRecord::GetImage() const
{
    return image != 0 ? PPtr<Texture>(image).Dereference() : nullptr;
}

void GUIContentRecord::Clear()
{
    text.Clear();
    tooltip.Clear();
    image = 0;
}

GUIContentRecord& GetSharedTempGUIContent()
{
    static GUIContentRecord s_TempContent;
    return s_TempContent;
}

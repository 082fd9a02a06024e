#pragma once

// What a control shows, as native drawing and measuring read it: a text, a tooltip and an image
// (a texture's instance ID, 0 for none). The internal calls convert their managed GUIContent into
// the one shared record below; its texts borrow the managed strings, so it is valid only during
// the internal call that filled it. Main thread.

#include "Runtime/IMGUI/UTF16String.h"

#include <cstdint>

class Texture;

struct GUIContentRecord
{
    UTF16String text;
    UTF16String tooltip;
    int32_t image = 0;

    // The image's texture while it resolves, else null.
    Texture* GetImage() const;
    void Clear();
};

// The shared temporary content, made on first use and kept to the end of the process.
GUIContentRecord& GetSharedTempGUIContent();

#pragma once

// How a style looks in one of its eight states: a background texture (none by default) and a
// text colour (opaque black). 20 bytes; the managed GUIStyleState either owns one or points into
// a style.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

struct GUIStyleState
{
    PPtr<Texture2D> background;
    ColorRGBAf textColor{0.0f, 0.0f, 0.0f, 1.0f};

    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(background, "m_Background");
        transfer.Transfer(textColor, "m_TextColor");
    }
};
static_assert(sizeof(GUIStyleState) == 20);

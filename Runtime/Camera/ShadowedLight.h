#pragma once

// An entry of a camera's list of shadow-casting lights: a visible light inside the shadow range
// whose shadows are on, by its index in the camera's active lights (whose record points back).

struct ShadowedLight
{
    int lightIndex = -1;
};

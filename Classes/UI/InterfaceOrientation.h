#pragma once
// The orientation the engine view takes, as the view controllers answer the system's rotation
// questions: a fixed orientation the engine requests is taken as it is; with automatic rotation
// (or no request yet) the device's own orientation when the player settings allow it, else the
// first allowed one of portrait, portrait upside down, landscape left and landscape right; the
// device's when none is allowed. Orientations 1 to 5 and allowed bits as the screen manager
// numbers them.

int ChooseInterfaceOrientation(int requested, int allowedBits, int deviceOrientation);

// Whether the engine asks for this one orientation (1 to 4), not for automatic rotation.
bool IsFixedOrientation(int orientation);

// The view's bounds in an orientation, from the screen's two sides: the long side across in the
// two landscape orientations, upright in the two portrait ones.
void OrientedScreenSize(float width, float height, int orientation, float& orientedWidth,
                        float& orientedHeight);

#pragma once
// Touches and keys from the host (timeline or window) into the engine's touch slots and key
// states, as the platform's views would deliver them.
#include "Platform/Host/HostApplicationDelegate.h"

#include <string>

void DeliverHostTouch(const HostTouch& touch);
// An unknown key name is reported and ignored.
void DeliverHostKey(const std::string& name, bool down);

// A window's finger, in pixels of the frame it shows (frameWidth x frameHeight, top left origin):
// mapped onto the engine view as a touch there would be, under IDs of their own so a timeline's
// touches of the same run stay apart.
void DeliverFrameTouch(const HostTouch& touch, int frameWidth, int frameHeight);
// Typed text goes to the on-screen keyboard while it is up ("\b" erases its last character, "\n"
// is its return key, a new line in a multi-line one), else to Input.inputString.
void DeliverTypedText(const std::string& text);
// The input method's composition as Input.compositionString (empty: none under way).
void DeliverComposition(const std::string& text);
// The scroll wheel's steps reach the "Mouse ScrollWheel" axis in the next frame, a tenth per step;
// steps of one frame add up.
void DeliverScrollSteps(float steps);
// After a frame ran: its scroll is spent.
void EndScrollFrame();
// The back key: closes the on-screen keyboard (as its cancel button) and says so; false when
// nothing took it.
bool DeliverBackKey();

#pragma once

// Tests only: destroys the clip texture and forgets the GUI materials and skins, so that the next
// use makes them again on the device installed then (the engine keeps them for the process).
void DestroyGUIResourcesForTesting();

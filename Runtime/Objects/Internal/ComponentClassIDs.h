#pragma once

// IDs of component classes that other subsystems define and that the game-object code refers to
// by number only.
constexpr int kMonoBehaviourClassID = 114;
constexpr int kRectTransformClassID = 224;
constexpr int kCameraClassID = 20;

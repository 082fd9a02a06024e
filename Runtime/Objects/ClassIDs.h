#pragma once

// IDs of classes that code refers to by number: classes another subsystem defines, or whose
// header a caller need not pull in. Classes of the object model itself also have their kClassID.
constexpr int kGameObjectClassID = 1;
constexpr int kComponentClassID = 2;
constexpr int kLevelGameManagerClassID = 3;
constexpr int kTransformClassID = 4;
constexpr int kGlobalGameManagerClassID = 6;
constexpr int kGameManagerClassID = 9;
constexpr int kCameraClassID = 20;
constexpr int kRendererClassID = 25;
constexpr int kMeshFilterClassID = 33;
constexpr int kTextureClassID = 27;
constexpr int kMeshClassID = 43;
constexpr int kRigidbody2DClassID = 50;
constexpr int kRigidbodyClassID = 54;
constexpr int kColliderClassID = 56;
constexpr int kAnimatorClassID = 95;
constexpr int kAnimationClassID = 111;
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptClassID = 115;
constexpr int kCapsuleColliderClassID = 136;
constexpr int kTerrainDataClassID = 156;
constexpr int kLightmapSettingsClassID = 157;
constexpr int kCanvasClassID = 223;
constexpr int kRectTransformClassID = 224;

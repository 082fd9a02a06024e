#pragma once
// Root motion through the controller: reset, masked copy, the weighted blend of one layer's
// clip slots and one layer blended into the avatar's motion (override or additive). Three
// switches pick the parts that take part: the root switch (a root bone is driven), the
// humanoid switch and the layer's body mask:
//   delta and gravity weight   root, or humanoid with the body root bit
//   motion, start and stop     root
//   previous root and feet     humanoid with every leg muscle bit (19 to 34)
//   target                     humanoid with the body root bit

#include "Runtime/Animator/Kinara/ControllerConstant.h"

#include <cstdint>

namespace kinara
{
struct MotionOutput;

void MotionOutputReset(MotionOutput& output);
void MotionOutputMaskedCopy(MotionOutput& destination, const MotionOutput& source, bool root, bool humanoid,
                            const HumanPoseMask& mask);
bool MaskHasBothLegs(const HumanPoseMask& mask);
// Translations summed by weight, rotations summed with sign correction and filled up to weight
// 1 with the identity, scales left at 1, the gravity weight averaged.
void BlendMotionSlots(const MotionOutput* const* slots, const float* weights, uint32_t count,
                      MotionOutput& destination, bool root, bool humanoid, const HumanPoseMask& mask);
// One slot of full weight is copied, more are blended, none write nothing; saved (a layer in
// a transition) receives the layer's result.
void BlendLayerSlotMotion(const MotionOutput* const* slots, const float* weights, uint32_t count,
                          MotionOutput& layer, MotionOutput* saved, bool root, bool humanoid,
                          const HumanPoseMask& mask);
void OverrideLayerMotion(MotionOutput& output, const MotionOutput& layer, float weight, bool root,
                         bool humanoid, const HumanPoseMask& mask);
void AdditiveLayerMotion(MotionOutput& output, const MotionOutput& layer, float weight, bool root,
                         bool humanoid, const HumanPoseMask& mask);
// Layer 0 is copied whole; later layers of positive weight blend.
void BlendLayerMotion(const MotionOutput& layer, uint32_t layerIndex, float weight, bool additive,
                      MotionOutput& output, bool root, bool humanoid, const HumanPoseMask& mask);
} // namespace kinara

#pragma once
// Human poses through the controller: reset, copy and masked copy, the weighted blend of one
// layer's clip slots, and one layer blended into the avatar output's two poses (override or
// additive, under the layer's body mask). None of them touch the look-at, the goal weights, the
// grab transforms or the hand scalars.

#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/Human.h"

#include <cstdint>

namespace kinara
{
// Mask bits: 0 the body root, 1 + i body muscle i, 53 to 56 the goals, 57 and 58 the left and
// right fingers.
constexpr int kMaskRootBit = 0;
constexpr int kMaskFirstMuscleBit = 1;
constexpr int kMaskFirstGoalBit = 53;
constexpr int kMaskLeftHandBit = 57;
constexpr int kMaskRightHandBit = 58;
HumanPoseMask FullHumanPoseMask();
bool IsFullHumanPoseMask(const HumanPoseMask& mask);
bool HumanPoseMaskBit(const HumanPoseMask& mask, int bit);

void HumanPoseReset(HumanPose& pose);
// Body and finger muscles; unless musclesOnly also the root and goal transforms.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// A part whose bit is clear is reset.
void HumanPoseMaskedCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void BlendHumanPoseSlots(const HumanPose* const* slots, const float* weights, uint32_t count,
                         HumanPose& destination);
// One slot of weight 1 is copied, more are blended, none write nothing; saved (if any) receives
// the layer pose.
void BlendLayerSlotHumanPose(const HumanPose* const* slots, const float* weights, uint32_t count,
                             HumanPose& layer, HumanPose* saved);
void OverrideLayerHumanPose(HumanPose& output, const HumanPose& layer, float weight,
                            const HumanPoseMask& mask);
void AdditiveLayerHumanPose(HumanPose& output, const HumanPose& layer, float weight,
                            const HumanPoseMask& mask);
// Layer 0 is copied into both poses under its mask; later layers of positive weight blend into
// the second pose, and into the main one when their mask holds the body root.
void BlendLayerHumanPose(const Human& human, const HumanPose& layer, const HumanPoseMask& mask,
                         uint32_t layerIndex, float weight, bool additive, HumanPose& second,
                         HumanPose& main);
} // namespace kinara

#pragma once

// What the inspector shows of an Avatar under "avatarView", decoded through its table of
// strings: every rig node with its parent ("2 Hips/Spine parent 1"), whether it is human
// ("IsHuman yes"), the human bones with the rig paths they map to ("Spine Hips/Spine"), and
// the root-motion bone. The builder does not read that key back.

#include <nlohmann/json.hpp>

class Avatar;

nlohmann::ordered_json DescribeAvatarAsText(const Avatar& avatar);

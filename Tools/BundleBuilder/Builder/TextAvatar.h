#pragma once

// Avatars as text, for the bundle builder and the inspector. An Avatar object in bundle text
// may give an "avatar" description beside its "fields" (which set the name); the description
// builds the constant from a transform hierarchy of the file in its default pose and replaces
// any the fields gave:
//
//   "avatar": {"root": {"m_FileID": 0, "m_PathID": 3},    the Transform the animator sits on
//              "skin": {"m_FileID": 0, "m_PathID": 9},    a SkinnedMeshRenderer (optional)
//              "human": {"Hips": "Armature/Hips", "Left Thumb Proximal": "...", ...},
//              "rootMotionBone": "Armature/Hips"}          (generic avatars only, optional)
//
// The rig is the root and, depth first in child order, every transform below it, or with a
// skin only its bones and the transforms between them and the root; node IDs are the paths'
// hashes, the names' hashes and the paths go into the constant and the table of strings. A
// "human" maps human bone names (Human.h's, fingers as "Left Index Intermediate") to rig paths;
// the human, its axes and its reference are measured from the pose (HumanBuilder.h).
//
// What the inspector shows of an Avatar under "avatarView", decoded through its table of
// strings: every rig node with its parent ("2 Hips/Spine parent 1"), whether it is human
// ("IsHuman yes"), the human bones with the rig paths they map to ("Spine Hips/Spine"), the
// human's scale, and the root-motion bone. The builder does not read that key back.

#include <nlohmann/json.hpp>

#include <string>

class Avatar;
class PersistentManager;

// Replaces the avatar's constant and names by the description; references resolve in the
// manager's active file. False with the reason (naming the field) when it does not describe an
// avatar of that hierarchy.
bool ApplyAvatarText(const nlohmann::ordered_json& text, Avatar& avatar, PersistentManager& manager,
                     std::string& error);

nlohmann::ordered_json DescribeAvatarAsText(const Avatar& avatar);

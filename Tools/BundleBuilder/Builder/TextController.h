#pragma once

// Animator controllers as text, for the bundle builder and the inspector. An AnimatorController
// object in bundle text may give a "controller" description beside its "fields" (which set the
// name); the description builds the constant through the kinara construction functions and
// replaces any the fields gave, with the names in the table of strings:
//
//   "controller": {
//     "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Jump", "type": "trigger"}],
//     "clips": [{"m_FileID": 0, "m_PathID": 7}, ...],
//     "layers": [{"name": "Base", "stateMachine": 0, "motionSet": 0, "weight": 1,
//                 "blending": "override", "ikPass": true, "syncedAffectsTiming": false}],
//     "stateMachines": [{"name": "Base", "default": "Idle",
//       "states": [{"name": "Idle", "speed": 1, "cycleOffset": 0, "loop": true, "mirror": false,
//                   "ikOnFeet": true, "tag": "", "motions": [<motion per motion set>],
//                   "transitions": [<transition>]}],
//       "anyState": [<transition>]}]}
//
//   motion:     null | {"clip": <clip index>, "duration": 1, "cycleOffset": 0, "mirror": false}
//               | {"blend1d": "<float parameter>", "children": [{"threshold": 0, "motion": <motion>}, ...]}
//               | {"blend2d": "simpleDirectional" | "freeformDirectional" | "freeformCartesian",
//                  "x": "<float parameter>", "y": "<float parameter>",
//                  "children": [{"position": [x, y], "motion": <motion>}, ...]}
//   transition: {"to": "Walk", "duration": 0.25, "offset": 0, "atomic": true, "canTransitionToSelf": false,
//                "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1},
//                               {"mode": "exitTime", "exitTime": 0.9}]}
//
// Parameter types: float, int, bool, trigger. Condition modes: if, ifNot, greater, less,
// exitTime, equals, notEqual. A state machine has as many motion sets as layers play it; every
// state lists one motion per set (null: none there). A clip leaf's clip ID and index are its
// clip's index in "clips". Thresholds of a 1D blend increase; a 2D blend's pair data and
// neighbour lists are computed from its children's positions.
//
// The inspector shows what a controller holds under "controllerView", decoded through its
// table of strings: its layers ("layer 0 sm 0 set 0 w 1 ik 1 mask ffffffff/07ffffff"), its
// transitions ("Idle -> Walk if Speed > 0.1 dur 0.25 atomic"), its blend trees and each
// state's first clip slot per motion set; the builder does not read that key back.

#include <nlohmann/json.hpp>

#include <string>

class AnimatorController;
class PersistentManager;

// Replaces the controller's constant, names and clips by the description; references resolve
// in the manager's active file. False with the reason (naming the field) when it does not
// describe a controller.
bool ApplyControllerText(const nlohmann::ordered_json& text, AnimatorController& controller,
                         PersistentManager& manager, std::string& error);

nlohmann::ordered_json DescribeControllerAsText(AnimatorController& controller);

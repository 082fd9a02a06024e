#pragma once
// The golden humanoid's retarget, twist distribution and whole IK solve as one list of floats
// (every local transform after each step), from the kernels in their SSE2 form and from a second
// build of them in scalar form (VORNA_KINARA_SCALAR, namespace kinara renamed), so that one test
// can compare the two forms.
#include <vector>

std::vector<float> RunHumanChainsLanes();
std::vector<float> RunHumanChainsScalar();

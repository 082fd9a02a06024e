#pragma once

#include <vector>

class GameObject;

// Which component classes need, exclude or may repeat others on one game object. Built once from
// the registered classes on the first query; a rule for a class also holds for every class
// derived from it. Main thread only.

// Sorted, without duplicates; empty for a class without rules.
const std::vector<int>& GetRequiredComponentClasses(int classID);
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Exact class IDs only.
bool IsAllowedMultipleTimes(int classID);

// False when the game object already has a component derived from the class and the class may not
// repeat, or when an existing component conflicts with it.
bool CanAddAnother(const GameObject& gameObject, int classID);

// Forgets the table, so the next query builds it again from the registry (start-up and tests).
void ResetComponentRules();

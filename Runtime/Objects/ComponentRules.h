#pragma once

#include <vector>

// Which component classes need, exclude or may repeat others on one game object. Built once from
// the registered classes on the first query; a rule for a class also holds for every class
// derived from it. Main thread only.

// Sorted, without duplicates; empty for a class without rules.
const std::vector<int>& GetRequiredComponentClasses(int classID);
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Exact class IDs only.
bool IsAllowedMultipleTimes(int classID);

// Forgets the table, so the next query builds it again from the registry (start-up and tests).
void ResetComponentRules();

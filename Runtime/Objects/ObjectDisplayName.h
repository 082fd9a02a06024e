#pragma once

#include <string>

class Object;

// Object::ToString (Object.h) is implemented beside this.

// A script component (a class derived from 114) shows its script's class name + " (Script)";
// any other component its registered class name.
std::string GetComponentDisplayName(const Object& component);

#pragma once

#include <string>

// The system's text for an errno value; safe on any thread.
std::string GetFileErrorText(int error);

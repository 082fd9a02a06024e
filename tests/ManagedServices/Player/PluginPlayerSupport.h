#pragma once
// What the plug-in scenarios' tests share: the stand-in plug-ins' journal of a run and fake
// secrets that must never show.
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"

#include <string>
#include <vector>

// The journal lines of the run in the folder (its home is <folder>/Home).
std::vector<std::string> PluginJournal(const TempFolder& folder);

// The journal lines of the entry points whose names start with the prefix, in call order.
std::vector<std::string> PluginJournalOf(const std::vector<std::string>& journal, const std::string& prefix);

// A text no run could make up by itself.
std::string FakePluginSecret(const char* kind);

// The lines of the output that hold the text.
std::vector<std::string> LinesWith(const std::string& output, const std::string& text);

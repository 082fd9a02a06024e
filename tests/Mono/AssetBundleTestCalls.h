#pragma once
// The asset bundle tests' web-stream file of their bundle, built from the serialized file the
// build writes into the test data folder and stored in the stream under the file name; empty
// when that file cannot be read.
#include <string>

std::string BuildTestBundleStream(bool compressed, const std::string& engineVersion,
                                  const std::string& fileName = "CAB-greetings");

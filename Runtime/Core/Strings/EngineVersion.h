#pragma once
// The engine's version text, as scripts read it and as the engine names itself in its web
// requests and reports. A build setting.
constexpr const char* kEngineVersionString = "4.5.4f1";

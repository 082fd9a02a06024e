#pragma once
// The started player's one-time hardware statistics report: its settings' bundle identifier and
// consent, the build's version and debug flag, and the graphics device's capabilities as they
// stand when graphics start (sent only when the settings allow it). Main thread only.

void SendPlayerHardwareStatistics();
// At shutdown: lets go of the report's web request, finished or not.
void ReleasePlayerHardwareStatistics();

#pragma once
// What the GUI benchmarks draw with, made once and kept for the process: a dynamic font of the
// system's Liberation Sans with its data embedded (the built-in default font too, so controls
// without a font of their own lay out real text), and the GUI's shaders from the sample's shader
// folder behind a script mapper, so the GUI materials exist as in a player with its resources.
class Font;

// Null when the system has no Liberation Sans.
Font* GetGUIBenchFont();
void InstallGUIBenchResources();

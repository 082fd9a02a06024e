#pragma once
// Goldens of player runs (vorna_player_frame_golden): frames the built player wrote with
// --frames-out, compared with PNG goldens, and texts (traces, draw lists) compared with text
// goldens.
//
// Frames are compared at an eighth of their size (each golden pixel the mean of 8 x 8 drawn
// ones): every channel within kPlayerFrameTolerance, except at most 0.5% of the pixels (edges),
// which must stay within kPlayerFrameOutlierTolerance. The drawn frames and their reductions stay
// in the test's working folder under player-frames/. With VORNA_UPDATE_GOLDENS=1 both kinds of
// golden are rewritten instead (look at every changed PNG before committing it).
#include <string>

constexpr int kPlayerFrameReduction = 8;
constexpr int kPlayerFrameTolerance = 8;
constexpr int kPlayerFrameOutlierTolerance = 48;

bool UpdatingPlayerGoldens();

// drawnPath: a PNG the player wrote; the golden is <goldenFolder>/<name>.
void ExpectPlayerFrameMatchesGolden(const std::string& drawnPath, const std::string& goldenFolder,
                                    const std::string& name);

// The share (0..1) of the reduced pixels of two drawn frames that differ by more than
// kPlayerFrameTolerance in some channel; -1 when either cannot be read or their sizes differ.
double PlayerFramesDifferingShare(const std::string& firstPath, const std::string& secondPath);

// The golden file holds the text exactly.
void ExpectTextMatchesGolden(const std::string& text, const std::string& goldenPath);

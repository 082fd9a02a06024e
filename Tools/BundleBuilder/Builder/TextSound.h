#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A small text form for sample sounds, so that bundles carry audio clips without any binary file
// in the tree:
//
//   "sound": {"rate": 22050,                        frames a second, 8000 to 96000 (22050)
//             "length": 2.0,                         optional: seconds (default: the parts' end)
//             "loop": true,                          optional: the last part wraps to the start
//             "parts": [                             1 to 256 parts, mixed together
//               {"tone": 440},                       a frequency in Hz
//               {"chord": [262, 330, 392]},          several, each at the part's volume / count
//               {"noise": 7},                        white noise from that seed
//               {"notes": [[440, 0.25], [0, 0.1]]},  a sequence of (frequency, seconds); 0 rests
//               with, each optional:
//                 "at": 0.0, "seconds": 1.0,         start and length (a sequence: its notes')
//                 "beat": 1.0,                       seconds of one unit of at, seconds and the
//                                                    notes' lengths
//                 "volume": 0.5,                     0 to 1
//                 "wave": "sine",                    sine, square, triangle or saw (tones)
//                 "attack": 0.01, "release": 0.05,   linear ramps at each note's ends, seconds
//                 "decay": 0.3,                      each note fades by e every so many seconds
//                 "sweep": 0.5,                      each note glides to its frequency times this
//                 "lowpass": 800}                    a one-pole low-pass filter, Hz
//             ]}
//
// A frequency may also be written as a note name, "A4" (440 Hz), "C#5", "Eb3", and where a
// sequence's note is, as several names for a chord, "C4 E4 G4", or "-" for a rest.
//
// A sound is refused when it would cost more than a sample sound should: above 8,000,000
// samples (length times rate), or above 64,000,000 samples played by its notes (each note's
// samples times its voices, over all its parts).
//
// The builder writes the mix as a 16-bit PCM mono WAV file into the AudioClip's data (sounds
// louder than full scale are clipped), a 2D clip decompressed on load.

// The WAV file of a description; false with the reason.
bool MakeWAVFromTextSound(const nlohmann::ordered_json& sound, std::vector<uint8_t>& wav, std::string& error);

// The fields of the AudioClip made from the description, as the file text spells them.
bool TextSoundClipFields(const nlohmann::ordered_json& sound, nlohmann::ordered_json& fields,
                         std::string& error);

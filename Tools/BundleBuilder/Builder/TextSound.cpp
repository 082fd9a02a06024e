/*
 * Synthesizes a sound from a JSON description: parts made of tones, chords, noise or note
 * sequences are mixed into one mono buffer and written out as a 16-bit WAV. MakeWAVFromTextSound
 * reads the parts first, which also finds where the sound ends; CheckSoundCost then bounds the
 * work before the buffer is allocated, MixPart adds one part after another, and WriteWAV clips and
 * encodes the sum. A reader that fails returns false with the reason in error, and an optional key
 * that is absent keeps its default. TextSoundClipFields wraps the WAV bytes as the fields of a
 * sound clip.
 */
#include "Tools/BundleBuilder/Builder/TextSound.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

using nlohmann::ordered_json;

namespace
{
constexpr int kMaxParts = 256;
constexpr double kMaxSeconds = 600.0;
// What a sound may cost, whatever each number alone allows: the clip's samples (3 minutes at
// 44.1 kHz, 16 MB of WAV), and the samples its notes play, each voice of a chord on its own
// (the mixing work: twenty times the richest of the game's sounds).
constexpr uint64_t kMaxSamples = 8000000;
constexpr uint64_t kMaxPlayedSamples = 64000000;
// The audio kit's type code of a WAV file.
constexpr int kSoundTypeWAV = 20;
// The keys ReadPart accepts; a key read there but absent here would be refused as unknown.
constexpr const char* kPartKeys[] = {"tone",   "chord", "noise",  "notes",   "at",    "seconds", "beat",
                                     "volume", "wave",  "attack", "release", "decay", "sweep",   "lowpass"};

struct TextNote
{
    std::vector<double> frequencies; // empty: noise or rest
    double at = 0.0;
    double seconds = 0.0;
};

// A limit as the messages spell it: 8000, 0.001.
std::string NumberText(double value)
{
    // to_string writes six decimals: 0.001000 is trimmed to 0.001, while 8000.000000 loses its
    // decimals and then the bare point. That point stops the trimming before the zeros of 8000
    // itself.
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

bool ReadNumber(const ordered_json& part, const char* name, double low, double high, double& value,
                const std::string& where, std::string& error)
{
    const auto found = part.find(name);
    if (found == part.end())
        return true;
    if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < low ||
        found->get<double>() > high)
    {
        error =
            where + ": '" + name + "' must be a number from " + NumberText(low) + " to " + NumberText(high);
        return false;
    }
    value = found->get<double>();
    return true;
}

// "A4", "C#5", "Eb3": equal temperament from A4 = 440 Hz; false for anything else.
bool NoteFrequency(const std::string& name, double& frequency)
{
    // Semitones above the C of the same octave, since octave numbers change at C and not at A.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b')
        semitone += name[at++] == '#' ? 1 : -1;
    if (at >= name.size())
        return false;
    const bool negative = name[at] == '-';
    if (negative && ++at >= name.size())
        return false;
    int octave = 0;
    for (; at < name.size(); ++at)
    {
        // Once octave is above 1 another digit is refused, so it stays at 19 or below and cannot
        // overflow.
        if (name[at] < '0' || name[at] > '9' || octave > 1)
            return false;
        octave = octave * 10 + (name[at] - '0');
    }
    // A4 is 12 * 5 + 9 = 69, which gives 440 Hz, and C#5 is 12 * 6 + 1 = 73, about 554.4 Hz. An
    // accidental may cross the octave: Cb4 is 59, the same as B3.
    const int midi = 12 * ((negative ? -octave : octave) + 1) + semitone;
    frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    // The same limit as for plain numbers: A9 is 14080 Hz and passes, A10 would be 28160.
    return frequency <= 20000.0;
}

bool ReadFrequency(const ordered_json& value, double& frequency, const std::string& where, std::string& error)
{
    if (value.is_string())
    {
        if (NoteFrequency(value.get<std::string>(), frequency))
            return true;
        error = where + ": '" + value.get<std::string>() + "' is not a note name such as A4, C#5 or Eb3";
        return false;
    }
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0 ||
        value.get<double>() > 20000.0)
    {
        error = where + ": a frequency is a number from 0 to 20000";
        return false;
    }
    frequency = value.get<double>();
    return true;
}

// A note of a sequence: one frequency (0 rests), or note names with spaces between them ("-"
// rests). Rests leave the list empty.
bool ReadNoteFrequencies(const ordered_json& value, std::vector<double>& frequencies,
                         const std::string& where, std::string& error)
{
    frequencies.clear();
    if (!value.is_string())
    {
        double frequency;
        if (!ReadFrequency(value, frequency, where, error))
            return false;
        if (frequency > 0.0)
            frequencies.push_back(frequency);
        return true;
    }
    const std::string text = value.get<std::string>();
    size_t at = 0;
    while (at < text.size())
    {
        // min turns npos into the end of the text, so the last name needs no space after it.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string name = text.substr(at, end - at);
        at = end + 1;
        // Repeated spaces give empty names, which are skipped like rests.
        if (name.empty() || name == "-")
            continue;
        double frequency;
        if (!ReadFrequency(ordered_json(name), frequency, where, error))
            return false;
        frequencies.push_back(frequency);
    }
    if (frequencies.size() > 16)
    {
        error = where + ": a chord has at most 16 notes";
        return false;
    }
    return true;
}

// phase counts cycles, not radians, and its whole part is dropped. The triangle runs from -1 at 0
// through 0 at 0.25 to 1 at 0.5 and back. A name not tested for gives a sine; ReadWave has refused
// unknown names by then.
double Wave(const std::string& wave, double phase)
{
    const double cycle = phase - std::floor(phase);
    if (wave == "square")
        return cycle < 0.5 ? 1.0 : -1.0;
    if (wave == "triangle")
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    if (wave == "saw")
        return 2.0 * cycle - 1.0;
    return std::sin(2.0 * std::numbers::pi * cycle);
}

// Linear ramps at both ends of a note, never longer than half the note.
double Envelope(double t, double seconds, double attack, double release)
{
    // Halving keeps the two ramps from overlapping: a 0.02 second note with a release of 0.02 gets
    // a release of 0.01.
    attack = std::min(attack, seconds / 2.0);
    release = std::min(release, seconds / 2.0);
    double gain = 1.0;
    if (attack > 0.0 && t < attack)
        gain = t / attack;
    if (release > 0.0 && t > seconds - release)
        gain = std::min(gain, (seconds - t) / release);
    return std::max(gain, 0.0);
}

// Appends the low bytes first, as WAV needs: 0x1234 in 2 bytes becomes 0x34, 0x12.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
} // namespace

namespace
{
struct Part
{
    std::vector<TextNote> notes;
    bool noise = false;
    uint32_t seed = 1;
    double volume = 0.5, attack = 0.005, release = 0.02;
    // Here 0 means no decay and no low pass, and a sweep of 1 no glide. ReadPart accepts no 0 for
    // these keys, so a 0 in decay or lowpass means that the key was absent.
    double decay = 0.0, sweep = 1.0, lowpass = 0.0;
    std::string wave = "sine";
};

bool ReadWave(const ordered_json& item, Part& part, const std::string& where, std::string& error)
{
    if (!item.contains("wave"))
        return true;
    if (item["wave"].is_string())
        part.wave = item["wave"].get<std::string>();
    if (!item["wave"].is_string() ||
        (part.wave != "sine" && part.wave != "square" && part.wave != "triangle" && part.wave != "saw"))
    {
        error = where + ": 'wave' must be sine, square, triangle or saw";
        return false;
    }
    return true;
}

// A value of the wrong kind, an array of over 16 or a string of rests leaves the list empty, and
// the test at the end reports them together. note must come in without frequencies.
bool ReadChord(const ordered_json& chord, TextNote& note, const std::string& where, std::string& error)
{
    if (chord.is_string())
    {
        if (!ReadNoteFrequencies(chord, note.frequencies, where, error))
            return false;
    }
    else if (chord.is_array() && chord.size() <= 16)
    {
        for (const ordered_json& value : chord)
        {
            double frequency;
            if (!ReadFrequency(value, frequency, where, error))
                return false;
            note.frequencies.push_back(frequency);
        }
    }
    if (note.frequencies.empty())
    {
        error = where + ": 'chord' must be 1 to 16 frequencies";
        return false;
    }
    return true;
}

// A sequence's notes from at on; end grows to where the sequence stops.
bool ReadSequence(const ordered_json& notes, double at, double beat, Part& part, double& end,
                  const std::string& where, std::string& error)
{
    if (!notes.is_array() || notes.empty() || notes.size() > 4096)
    {
        error = where + ": 'notes' must be 1 to 4096 [frequency, seconds] pairs";
        return false;
    }
    // Times add up note by note. From at = 1 with beat = 0.5, the notes A4 for 1, a rest for 1 and
    // C5 for 2 start at 1, 1.5 and 2 seconds, and time ends at 3.
    double time = at;
    for (const ordered_json& pair : notes)
    {
        TextNote step;
        if (!pair.is_array() || pair.size() != 2 ||
            !ReadNoteFrequencies(pair[0], step.frequencies, where, error) || !pair[1].is_number() ||
            !(pair[1].get<double>() > 0.0))
        {
            // ReadNoteFrequencies may have left a more exact message, which is kept. This relies
            // on error being empty when the reading starts.
            error = error.empty() ? where + ": a note is [frequency, seconds > 0]" : error;
            return false;
        }
        step.at = time;
        step.seconds = pair[1].get<double>() * beat;
        time += step.seconds;
        if (time > kMaxSeconds)
        {
            error = where + ": longer than " + std::to_string(int(kMaxSeconds)) + " seconds";
            return false;
        }
        // A rest moves time on but is not stored, which is why end is taken from time and not from
        // the last note.
        if (!step.frequencies.empty())
            part.notes.push_back(step);
    }
    end = std::max(end, time);
    return true;
}

// One part of the sound; end grows to where it stops.
bool ReadPart(const ordered_json& item, Part& part, double& end, const std::string& where, std::string& error)
{
    if (!item.is_object())
    {
        error = where + ": must be an object";
        return false;
    }
    for (auto it = item.begin(); it != item.end(); ++it)
        if (std::find(std::begin(kPartKeys), std::end(kPartKeys), it.key()) == std::end(kPartKeys))
        {
            error = where + ": unknown key '" + it.key() + "'";
            return false;
        }
    double at = 0.0, seconds = 1.0, beat = 1.0;
    if (!ReadNumber(item, "beat", 0.001, 60.0, beat, where, error) ||
        !ReadNumber(item, "at", 0.0, kMaxSeconds, at, where, error) ||
        !ReadNumber(item, "seconds", 0.001, kMaxSeconds, seconds, where, error) ||
        !ReadNumber(item, "volume", 0.0, 1.0, part.volume, where, error) ||
        !ReadNumber(item, "attack", 0.0, 10.0, part.attack, where, error) ||
        !ReadNumber(item, "release", 0.0, 10.0, part.release, where, error) ||
        !ReadNumber(item, "decay", 0.001, 60.0, part.decay, where, error) ||
        !ReadNumber(item, "sweep", 0.01, 100.0, part.sweep, where, error) ||
        !ReadNumber(item, "lowpass", 10.0, 20000.0, part.lowpass, where, error))
        return false;
    // at and seconds are written in beats: with beat = 0.5, at = 4 is 2 seconds. Their ranges were
    // tested before this scaling, and a beat can be 60, so the limit is tested again.
    at *= beat;
    seconds *= beat;
    if (at > kMaxSeconds || seconds > kMaxSeconds)
    {
        error = where + ": longer than " + std::to_string(int(kMaxSeconds)) + " seconds";
        return false;
    }
    if (!ReadWave(item, part, where, error))
        return false;
    const int kinds = int(item.contains("tone")) + int(item.contains("chord")) + int(item.contains("noise")) +
                      int(item.contains("notes"));
    if (kinds != 1)
    {
        error = where + ": needs one of 'tone', 'chord', 'noise' or 'notes'";
        return false;
    }
    TextNote note;
    note.at = at;
    note.seconds = seconds;
    if (item.contains("notes"))
    {
        if (!ReadSequence(item["notes"], at, beat, part, end, where, error))
            return false;
    }
    else if (item.contains("noise"))
    {
        if (!item["noise"].is_number_unsigned())
        {
            error = where + ": 'noise' must be a seed (a whole number)";
            return false;
        }
        part.noise = true;
        // The generator works by xor and shifts, so a state of 0 would stay 0. Setting the lowest
        // bit prevents that, and makes seeds 2 and 3 sound the same; bits above the 32nd are
        // dropped.
        part.seed = static_cast<uint32_t>(item["noise"].get<uint64_t>()) | 1u;
        part.notes.push_back(note);
    }
    else
    {
        if (item.contains("tone"))
        {
            double frequency;
            if (!ReadFrequency(item["tone"], frequency, where, error))
                return false;
            note.frequencies.push_back(frequency);
        }
        else if (!ReadChord(item["chord"], note, where, error))
            return false;
        part.notes.push_back(note);
    }
    for (const TextNote& placed : part.notes)
        end = std::max(end, placed.at + placed.seconds);
    return true;
}

// The samples a note's voices are mixed into: up to the sound's end unless it loops.
uint64_t NoteFrames(const TextNote& note, double rate, size_t frames, bool loop)
{
    const uint64_t first = static_cast<uint64_t>(std::llround(note.at * rate));
    const uint64_t count = static_cast<uint64_t>(std::llround(note.seconds * rate));
    if (loop)
        return count;
    // The first test keeps frames - first from wrapping below zero for a note that starts after
    // the end.
    return first >= frames ? 0 : std::min<uint64_t>(count, frames - first);
}

// What the mix will cost, refused before any of it is made: the samples of the clip, and those
// its notes play (each note's samples times its voices), each under its bound.
bool CheckSoundCost(const std::vector<Part>& parts, double length, double rate, size_t frames, bool loop,
                    std::string& error)
{
    if (frames > kMaxSamples)
    {
        error = "sound: " + NumberText(length) + " s at " + NumberText(rate) + " frames a second is " +
                std::to_string(frames) + " samples; a sound has at most " + std::to_string(kMaxSamples);
        return false;
    }
    uint64_t played = 0;
    for (const Part& part : parts)
        for (const TextNote& note : part.notes)
        {
            const uint64_t voices = part.noise ? 1 : std::max<size_t>(1, note.frequencies.size());
            // A chord of 4 lasting 10 seconds at 22050 counts 882000 samples. The sum cannot
            // overflow: 256 parts of 600 seconds at 96000 with 16 voices come to about 236
            // billion.
            played += NoteFrames(note, rate, frames, loop) * voices;
        }
    if (played > kMaxPlayedSamples)
    {
        error = "sound: its notes play " + std::to_string(played) +
                " samples (each note's samples times its voices, over its parts); a sound plays at most " +
                std::to_string(kMaxPlayedSamples);
        return false;
    }
    return true;
}

void MixPart(const Part& part, double rate, bool loop, std::vector<double>& mix)
{
    const size_t frames = mix.size();
    uint32_t noise = part.seed;
    for (const TextNote& note : part.notes)
    {
        const size_t first = static_cast<size_t>(std::llround(note.at * rate));
        const size_t count = static_cast<size_t>(std::llround(note.seconds * rate));
        // The voices share the volume, so a chord of 4 plays each at a quarter and peaks no higher
        // than a single tone.
        const double share = part.noise || note.frequencies.empty() ? 1.0 : 1.0 / note.frequencies.size();
        // The phase of a glide from f to f * sweep over the note: f * S / ln(r) * (r^(t/S) - 1).
        const double glide = part.sweep != 1.0 ? note.seconds / std::log(part.sweep) : 0.0;
        // Coefficient of a one-pole low pass: 1000 Hz at rate 22050 gives 1 - exp(-0.285), about
        // 0.248, so filtered moves about a quarter of the way to the new value at each sample.
        const double smoothing =
            part.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * part.lowpass / rate) : 1.0;
        double filtered = 0.0;
        for (size_t i = 0; i < count; ++i)
        {
            size_t frame = first + i;
            if (frame >= frames)
            {
                // A looping sound carries the tail over to its start: with 100 frames, frame 105
                // is mixed into frame 5. Otherwise the tail is cut off.
                if (!loop)
                    break;
                frame %= frames;
            }
            const double t = i / rate;
            double value = 0.0;
            if (part.noise)
            {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // noise runs from 1 to 2^32 - 1, so value lies between -1 and 1.
                value = noise / 2147483648.0 - 1.0;
            }
            else
            {
                // With a sweep this is the pitch integrated over time: doubling over 1 second
                // gives 1 / ln 2 = 1.443 at the end, so 100 Hz passes through 144 cycles.
                // Multiplying the momentary frequency by t would give 200.
                const double cycles =
                    glide != 0.0 ? glide * (std::pow(part.sweep, t / note.seconds) - 1.0) : t;
                for (double frequency : note.frequencies)
                    value += share * Wave(part.wave, frequency * cycles);
            }
            // The filter comes before the envelope, so that it does not smear the ramps. filtered
            // carries over from sample to sample and starts at 0 for each note.
            if (part.lowpass > 0.0)
                value = filtered += smoothing * (value - filtered);
            double gain = Envelope(t, note.seconds, part.attack, part.release);
            // decay is the time in which the level falls to 1/e, about 37 percent.
            if (part.decay > 0.0)
                gain *= std::exp(-t / part.decay);
            mix[frame] += part.volume * gain * value;
        }
    }
}

void WriteWAV(const std::vector<double>& mix, double rate, std::vector<uint8_t>& wav)
{
    const uint32_t dataBytes = static_cast<uint32_t>(mix.size() * 2);
    wav.clear();
    wav.reserve(44 + dataBytes);
    const char* riff = "RIFF";
    wav.insert(wav.end(), riff, riff + 4);
    // The RIFF size leaves out its first 8 bytes: 44 header bytes less 8 is 36.
    PutLE(wav, 36 + dataBytes, 4);
    const char* wave = "WAVEfmt ";
    wav.insert(wav.end(), wave, wave + 8);
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2); // integer PCM
    PutLE(wav, 1, 2); // mono
    PutLE(wav, static_cast<uint32_t>(rate), 4);
    // Bytes a second, then bytes a frame and bits a sample; the three follow from mono 16-bit
    // samples and must change together.
    PutLE(wav, static_cast<uint32_t>(rate) * 2, 4);
    PutLE(wav, 2, 2);
    PutLE(wav, 16, 2);
    const char* data = "data";
    wav.insert(wav.end(), data, data + 4);
    PutLE(wav, dataBytes, 4);
    for (double value : mix)
    {
        // Parts add up and may go beyond 1, so the sum is clipped here. -1 maps to -32767, which
        // keeps both sides alike.
        const long sample = std::lround(std::clamp(value, -1.0, 1.0) * 32767.0);
        // The way through int16_t gives negative samples their two's complement bytes: -1 is
        // written as FF FF.
        PutLE(wav, static_cast<uint32_t>(static_cast<int16_t>(sample)) & 0xFFFFu, 2);
    }
}
} // namespace

// wav is written only after the last check, so a refused description leaves it as it was.
bool MakeWAVFromTextSound(const ordered_json& sound, std::vector<uint8_t>& wav, std::string& error)
{
    if (!sound.is_object())
    {
        error = "sound: must be an object";
        return false;
    }
    for (auto it = sound.begin(); it != sound.end(); ++it)
        if (it.key() != "rate" && it.key() != "length" && it.key() != "loop" && it.key() != "parts")
        {
            error = "sound: unknown key '" + it.key() + "'";
            return false;
        }
    double rate = 22050.0;
    // Negative stands for no length given; ReadNumber accepts nothing below 0.001.
    double length = -1.0;
    if (!ReadNumber(sound, "rate", 8000.0, 96000.0, rate, "sound", error) ||
        !ReadNumber(sound, "length", 0.001, kMaxSeconds, length, "sound", error))
        return false;
    // Fetched as JSON and not as bool, so that a value of another type is reported instead of
    // throwing.
    const ordered_json loopText = sound.value("loop", ordered_json(false));
    if (!loopText.is_boolean())
    {
        error = "sound: 'loop' must be true or false";
        return false;
    }
    const bool loop = loopText.get<bool>();
    const auto parts = sound.find("parts");
    if (parts == sound.end() || !parts->is_array() || parts->empty() || parts->size() > kMaxParts)
    {
        error = "sound: 'parts' must be an array of 1 to " + std::to_string(kMaxParts) + " parts";
        return false;
    }
    std::vector<Part> read(parts->size());
    double end = 0.0;
    for (size_t p = 0; p < parts->size(); ++p)
        if (!ReadPart((*parts)[p], read[p], end, "sound.parts[" + std::to_string(p) + "]", error))
            return false;
    // A given length may instead cut the notes short or leave silence after them.
    if (length < 0.0)
        length = end;
    // ReadPart limits start and duration separately: with no length given, a part at 500 lasting
    // 200 seconds passes there and is stopped here.
    if (length > kMaxSeconds)
    {
        error = "sound: longer than " + std::to_string(int(kMaxSeconds)) + " seconds";
        return false;
    }
    // At least one frame, as MixPart takes a remainder by the frame count when looping.
    const size_t frames = std::max<size_t>(1, static_cast<size_t>(std::llround(length * rate)));
    if (!CheckSoundCost(read, length, rate, frames, loop, error))
        return false;
    std::vector<double> mix(frames, 0.0);
    for (const Part& part : read)
        MixPart(part, rate, loop, mix);
    WriteWAV(mix, rate, wav);
    return true;
}

bool TextSoundClipFields(const ordered_json& sound, ordered_json& fields, std::string& error)
{
    std::vector<uint8_t> wav;
    if (!MakeWAVFromTextSound(sound, wav, error))
        return false;
    // One JSON number for each byte, header included: a second at rate 22050 makes 44144 numbers.
    ordered_json data = ordered_json::array();
    for (uint8_t byte : wav)
        data.push_back(byte);
    fields["m_AudioData"] = std::move(data);
    fields["m_Type"] = kSoundTypeWAV;
    fields["m_3D"] = false;
    return true;
}

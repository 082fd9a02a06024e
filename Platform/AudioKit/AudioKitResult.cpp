/*
 * Turns result codes into fixed English sentences for logs and messages. The switch covers the
 * codes that have a text, and what falls through it is sorted by range.
 */
#include "Platform/AudioKit/AudioKit.h"

namespace AudioKit
{
// Takes a plain integer, so a number that is no result code is accepted too. The text returned is
// a string literal: it lives as long as the program and must not be freed or changed.
const char* ResultString(int32_t result)
{
    switch (result)
    {
    case kOK:
        return "No errors.";
    case kErrBadCommand:
        return "The object cannot do what was asked of it.";
    case kErrChannelAlloc:
        return "No channel is free and none could be taken from another sound.";
    case kErrDSPConnection:
        return "The DSP is already part of another chain or channel.";
    case kErrDSPFormat:
        return "The DSP cannot process data of this channel count.";
    case kErrDSPNotFound:
        return "The DSP is not part of the chain it was asked about.";
    case kErrFileBad:
        return "The audio data is corrupt or truncated.";
    case kErrFileCouldNotSeek:
        return "The file could not be positioned where asked.";
    case kErrFileEOF:
        return "The end of the file was reached before all data was read.";
    case kErrFileNotFound:
        return "The file was not found.";
    case kErrFormat:
        return "The audio data is of a format this kit does not decode.";
    case kErrInitialization:
        return "The output could not be set up.";
    // Comes from the system's setters once init has run, from a second init, and from
    // Memory_Initialize while blocks are still out.
    case kErrInitialized:
        return "This cannot be done once the system (or the kit's memory) is in use.";
    case kErrInternal:
        return "An internal error of the audio kit.";
    case kErrInvalidHandle:
        return "The channel has ended or was taken by another sound.";
    case kErrInvalidParam:
        return "An argument is out of range or missing.";
    case kErrInvalidSpeaker:
        return "The speaker mode is not one the output offers.";
    case kErrMemory:
        return "Not enough memory.";
    case kErrNeedsSoftware:
        return "Only software mixing is available.";
    case kErrNotReady:
        return "The data is not ready yet.";
    case kErrOutputAllocated:
        return "The output device is in use.";
    case kErrOutputCreateBuffer:
        return "The output buffer could not be created.";
    // System::update reports this a single time, on the first block the output fails to write.
    case kErrOutputDriverCall:
        return "A call of the output driver failed.";
    case kErrOutputFormat:
        return "The output device does not take this format.";
    case kErrOutputInit:
        return "The output device could not be opened.";
    case kErrReverbInstance:
        return "No such reverb instance.";
    case kErrUninitialized:
        return "The system is not initialised.";
    case kErrUnsupported:
        return "This is not supported by the audio kit.";
    case kErrUpdate:
        return "The system could not update.";
    default:
        break;
    }
    // Codes from 0 to 95 without a case get the text below, and numbers outside that span count as
    // unknown. So -1 and 96 both give "Unknown error.".
    if (result < 0 || result > 95)
        return "Unknown error.";
    return "An error of the audio kit without a description.";
}

Result Debug_SetLevel(int level)
{
    (void)level;
    // The level is accepted and has no effect, so callers need not treat this kit specially.
    return kOK;
}
} // namespace AudioKit

#pragma once
// The file callbacks through which the audio kit reads a web clip's download: the kit's file
// name is the download itself, and each call looks at the download's bytes under its lock, so
// the kit's stream thread reads what has arrived while the download goes on.

#include "Platform/AudioKit/AudioKit.h"

class WWW;

// Installs the four callbacks in info; the name handed to the kit is WWWAudioFileName(download).
void SetWWWAudioFileCallbacks(AudioKit::CreateSoundExInfo& info);
inline const char* WWWAudioFileName(WWW* download)
{
    return reinterpret_cast<const char*>(download);
}

// The callbacks themselves (the kit's result codes: 37 no download, 54 no bytes yet, 22 fewer
// bytes than asked, 20 a seek beyond what arrived or is expected).
AudioKit::Result WWWAudioFileOpen(const char* name, uint32_t* fileSize, void** handle, void** userData);
AudioKit::Result WWWAudioFileClose(void* handle, void* userData);
AudioKit::Result WWWAudioFileRead(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead,
                                  void* userData);
AudioKit::Result WWWAudioFileSeek(void* handle, uint32_t position, void* userData);

/*
 * Keeps the audio module in one seam, read either as a reference or as a pointer that shows
 * absence.
 */
#include "Runtime/Modules/IAudio.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAudio> s_AudioSeam;
} // namespace

IAudio& GetAudio()
{
    return s_AudioSeam.Get();
}

IAudio* GetIAudio()
{
    return s_AudioSeam.GetInstalled();
}

IAudio* SetIAudio(IAudio* audio)
{
    return s_AudioSeam.Set(audio);
}

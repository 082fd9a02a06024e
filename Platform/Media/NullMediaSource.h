#pragma once

// No decoder on this machine: every URL gets an asset whose keys load but which is not
// playable, so a player reports "Item cannot be played".

#include "Platform/Media/MediaSource.h"

class NullMediaSource final : public MediaSource
{
  public:
    std::shared_ptr<MediaAsset> CreateAsset(const std::string& url) override;
};

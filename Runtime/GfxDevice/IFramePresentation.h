#pragma once
// What a graphics device asks of the layer above it after each presented frame: the player
// reports the frame's statistics to its shell. The null form does nothing; the player's record
// installs the report.

class GfxDevice;

class IFramePresentation
{
  public:
    virtual ~IFramePresentation() = default;
    virtual void FramePresented(GfxDevice& /*device*/) {}
};

IFramePresentation& GetFramePresentation();
// Null puts the null form back; returns the previous one.
IFramePresentation* SetFramePresentation(IFramePresentation* presentation);

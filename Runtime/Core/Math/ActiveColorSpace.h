#pragma once

// The colour space rendering, texture, material and light code work in: -1 while there are no
// player settings, otherwise their desired colour space (0 unless the device supports the
// configured one). The player settings sit above the core, so the player's record installs the
// answer (IActiveColorSpace); its null form answers -1.
class IActiveColorSpace
{
  public:
    virtual ~IActiveColorSpace() = default;
    virtual int GetActiveColorSpace() { return -1; }
};

IActiveColorSpace& GetIActiveColorSpace();
// Null puts the null form back; returns the previous one.
IActiveColorSpace* SetIActiveColorSpace(IActiveColorSpace* colorSpace);

int GetActiveColorSpace();

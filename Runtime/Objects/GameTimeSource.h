#pragma once

// What the object core reads of the time manager (manager slot 7) without depending on it: the
// time manager implements this interface besides its manager class.

class IGameTimeSource
{
  public:
    // Seconds of the game clock; during fixed steps, the fixed time.
    virtual double GetCurTime() const = 0;
    virtual int GetFrameCount() const = 0;

  protected:
    ~IGameTimeSource() = default;
};

// The manager in slot 7 when it is a time source, else null (no time manager yet).
IGameTimeSource* GetGameTimeSource();

using System;

namespace VornaTest
{
// The platforms a test runs on, one bit per engine platform, named as the engine names them.
[Flags]
public enum TestPlatforms
{
    IPhonePlayer = 1 << 8,
}
}

#pragma once

// The status word every navigation-core operation returns, and the polygon reference.
//
//   bit 31 failure | bit 30 success | bit 29 in progress | bits 0-23 detail
//
// A status counts as failed when bit 31 is set. The core never logs: every outcome is a status
// or a null result.

#include <cstdint>

typedef uint32_t dtQueryStatus;
// A polygon reference: salt | tile slot | polygon index, from the most significant bits down; 0
// is none.
typedef uint32_t dtRef;

constexpr dtQueryStatus kNavStatusFailure = 0x80000000u;
constexpr dtQueryStatus kNavStatusSuccess = 0x40000000u;
constexpr dtQueryStatus kNavStatusInProgress = 0x20000000u;
constexpr dtQueryStatus kNavStatusDetailMask = 0x00FFFFFFu;
constexpr dtQueryStatus kNavStatusWrongMagic = 0x01u;
constexpr dtQueryStatus kNavStatusWrongVersion = 0x02u;
constexpr dtQueryStatus kNavStatusOutOfMemory = 0x04u;
constexpr dtQueryStatus kNavStatusInvalidParam = 0x08u;
constexpr dtQueryStatus kNavStatusBufferTooSmall = 0x10u;
constexpr dtQueryStatus kNavStatusOutOfNodes = 0x20u;
constexpr dtQueryStatus kNavStatusPartialResult = 0x40u;

inline bool NavStatusFailed(dtQueryStatus status)
{
    return (status & kNavStatusFailure) != 0;
}
inline bool NavStatusSucceeded(dtQueryStatus status)
{
    return (status & kNavStatusSuccess) != 0;
}
inline bool NavStatusInProgress(dtQueryStatus status)
{
    return (status & kNavStatusInProgress) != 0;
}
inline bool NavStatusHasDetail(dtQueryStatus status, dtQueryStatus detail)
{
    return (status & detail) != 0;
}

/*
 * Keeps the installed shell in one constant-initialized seam, ready before any dynamic initializer
 * runs.
 */
#include "Runtime/Player/IPlayerShell.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IPlayerShell> s_PlayerShellSeam;
} // namespace

IPlayerShell& GetPlayerShell()
{
    return s_PlayerShellSeam.Get();
}

IPlayerShell* SetPlayerShell(IPlayerShell* shell)
{
    return s_PlayerShellSeam.Set(shell);
}

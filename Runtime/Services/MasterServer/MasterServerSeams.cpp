#include "Runtime/Core/Seam.h"
#include "Runtime/Services/MasterServer/MasterServerHost.h"
#include "Runtime/Services/MasterServer/MasterServerPeer.h"

#include <cstdio>

namespace
{
constinit Seam<IMasterServerNetwork> s_MasterServerNetworkSeam;
constinit Seam<MasterServerHost> s_MasterServerHostSeam;
} // namespace

std::string NetAddress::IPText() const
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", (ip >> 24) & 0xff, (ip >> 16) & 0xff, (ip >> 8) & 0xff,
                  ip & 0xff);
    return text;
}

std::string NetAddress::ToString() const
{
    return IPText() + ":" + std::to_string(port);
}

IMasterServerNetwork& GetMasterServerNetwork()
{
    return s_MasterServerNetworkSeam.Get();
}

IMasterServerNetwork* SetMasterServerNetwork(IMasterServerNetwork* network)
{
    return s_MasterServerNetworkSeam.Set(network);
}

MasterServerHost& GetMasterServerHost()
{
    return s_MasterServerHostSeam.Get();
}

MasterServerHost* SetMasterServerHost(MasterServerHost* host)
{
    return s_MasterServerHostSeam.Set(host);
}

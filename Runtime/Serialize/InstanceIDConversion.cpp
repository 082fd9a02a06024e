#include "Runtime/Serialize/InstanceIDConversion.h"

// Until a persistent manager exists there are no files: nothing converts.
int32_t FileAndPathIDToInstanceID(int32_t, int32_t)
{
    return 0;
}

void InstanceIDToFileAndPathID(int32_t, int32_t& fileID, int32_t& pathID)
{
    fileID = 0;
    pathID = 0;
}

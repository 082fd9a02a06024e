#pragma once

#include <cstdint>

// The reference conversions of the binary serializers (transfer option
// kTransferConvertReferences), both relative to the persistent manager's current file (the
// top of its active-file stack). The caller holds the persistent manager's main lock.

// (file ID, path ID) read from a file → instance ID; 0 for a null or unknown reference. An
// object not loaded yet gets its instance ID allocated.
int32_t FileAndPathIDToInstanceID(int32_t fileID, int32_t pathID);

// Instance ID → (file ID, path ID) for writing; (0, 0) for no object or one in no file. A
// file not yet referenced by the current file becomes one of its externals.
void InstanceIDToFileAndPathID(int32_t instanceID, int32_t& fileID, int32_t& pathID);

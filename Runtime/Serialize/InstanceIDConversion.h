#pragma once

#include <cstdint>

// The reference conversions of the binary serializers (transfer option
// kTransferConvertReferences), both relative to the current file of whoever keeps the files (the
// persistent manager installs itself: conversions are relative to the top of its active-file
// stack, and the caller holds its main lock). The interface is its null form, which knows no
// files.
class IInstanceIDConversion
{
  public:
    virtual ~IInstanceIDConversion() = default;

    // (file ID, path ID) read from a file → instance ID; 0 for a null or unknown reference. An
    // object not loaded yet gets its instance ID allocated.
    virtual int32_t FileAndPathIDToInstanceID(int32_t fileID, int32_t pathID);
    // Instance ID → (file ID, path ID) for writing; (0, 0) for no object or one in no file. A
    // file not yet referenced by the current file becomes one of its externals.
    virtual void InstanceIDToFileAndPathID(int32_t instanceID, int32_t& fileID, int32_t& pathID);
};

IInstanceIDConversion& GetInstanceIDConversion();
// Installs a conversion (null puts the null form back); returns the previous one (null for the
// null form). It must outlive its installation.
IInstanceIDConversion* SetInstanceIDConversion(IInstanceIDConversion* conversion);

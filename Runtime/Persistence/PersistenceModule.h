#pragma once
// The persistent manager's record: the newest persistent manager serves as the objects' store of
// file-backed objects and as the serializers' instance-ID conversion. Each manager installs it
// for its life.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kPersistenceModule;

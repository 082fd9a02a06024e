/*
 * Registers the probe's class with a handler that appends the integer of each kOnTerrainChanged
 * message to the receiver's heard list, in arrival order, so a test can compare the whole
 * sequence.
 */
#include "tests/Terrain/TerrainUserProbe.h"

#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TerrainUserProbe, kConcreteClass,
                                            &TerrainUserProbe::InitializeClass, nullptr, nullptr)

void TerrainUserProbe::InitializeClass()
{
    RegisterEngineMessageHandler(
        kClassID, kOnTerrainChanged,
        [](Object* receiver, int, MessageData& data)
        { static_cast<TerrainUserProbe*>(receiver)->heard.push_back(data.GetInt()); },
        kIntParameter);
}

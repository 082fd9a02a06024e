#include "Runtime/Mono/AssetCollectionClasses.h"

#include <set>

namespace
{
std::set<ScriptingClassPtr>& MarkedClasses()
{
    static std::set<ScriptingClassPtr> s_Marked;
    return s_Marked;
}
} // namespace

void MarkClassForAssetGarbageCollection(ScriptingClassPtr klass)
{
    if (klass != nullptr)
        MarkedClasses().insert(klass);
}

bool IsClassMarkedForAssetGarbageCollection(ScriptingClassPtr klass)
{
    return klass != nullptr && MarkedClasses().count(klass) != 0;
}

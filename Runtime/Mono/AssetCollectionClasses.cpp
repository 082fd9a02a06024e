#include "Runtime/Mono/AssetCollectionClasses.h"

#include <mutex>
#include <set>

namespace
{
// Styles are made on the loading thread too, when script fields are read there.
std::mutex s_MarkedMutex;

std::set<ScriptingClassPtr>& MarkedClasses()
{
    static std::set<ScriptingClassPtr> s_Marked;
    return s_Marked;
}
} // namespace

void MarkClassForAssetGarbageCollection(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return;
    std::lock_guard<std::mutex> lock(s_MarkedMutex);
    MarkedClasses().insert(klass);
}

bool IsClassMarkedForAssetGarbageCollection(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(s_MarkedMutex);
    return MarkedClasses().count(klass) != 0;
}

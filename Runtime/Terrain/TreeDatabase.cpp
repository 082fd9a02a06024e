#include "Runtime/Terrain/TreeDatabase.h"

#include <algorithm>

size_t TreeDatabase::RemoveTreesWithInvalidPrototypes()
{
    const int count = (int)m_Prototypes.size();
    const size_t before = m_Instances.size();
    std::erase_if(m_Instances,
                  [count](const TreeInstance& tree) { return tree.index < 0 || tree.index >= count; });
    return before - m_Instances.size();
}

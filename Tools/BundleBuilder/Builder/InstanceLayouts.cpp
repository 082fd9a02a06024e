/*
 * Keeps one shared pointer that it does not own: an installed object must outlive its
 * installation, and null selects the static default.
 */
#include "Tools/BundleBuilder/Builder/InstanceLayouts.h"

namespace
{
IInstanceLayouts s_NullInstanceLayouts;
IInstanceLayouts* s_InstanceLayouts = nullptr;
} // namespace

IInstanceLayouts& GetInstanceLayouts()
{
    return s_InstanceLayouts != nullptr ? *s_InstanceLayouts : s_NullInstanceLayouts;
}

IInstanceLayouts* SetInstanceLayouts(IInstanceLayouts* layouts)
{
    IInstanceLayouts* previous = s_InstanceLayouts;
    s_InstanceLayouts = layouts;
    return previous;
}

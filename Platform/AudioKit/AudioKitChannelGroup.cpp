/*
 * Maintains the tree of channel groups below the system's master group, along with each group's
 * volume, name and DSP chain. Parent and child links are changed together under the system's lock.
 * Voices point at their group but groups keep no list of voices, so releasing one means scanning
 * them all.
 */
#include "Platform/AudioKit/Internal/KitObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace AudioKit
{
namespace
{
// Call with the system's lock held. The group is left without a parent, so the caller must relink
// or destroy it.
void UnlinkKitGroup(KitGroup* group)
{
    if (KitGroup* parent = group->parent)
    {
        auto found = std::find(parent->children.begin(), parent->children.end(), group);
        if (found != parent->children.end())
            parent->children.erase(found);
    }
    group->parent = nullptr;
}
} // namespace

Result ChannelGroup::release()
{
    KitGroup* group = ToKit(this);
    KitSystem* system = group->system;
    Mutex::AutoLock guard(system->lock);
    // The master takes over whatever other groups leave behind, so it can't be released itself.
    if (group == system->master)
        return kErrBadCommand;
    // Its voices and children go on in the master group; its DSPs leave the chain.
    for (KitVoice& voice : system->voices)
        if (voice.inUse && voice.group == group)
            voice.group = system->master;
    for (KitGroup* child : group->children)
    {
        child->parent = system->master;
        system->master->children.push_back(child);
    }
    // Cleared only after the loop, which is still iterating over this list.
    group->children.clear();
    // Resetting the back pointer lets addDSP accept these DSPs again; they are not destroyed here.
    for (KitDSP* dsp : group->chain)
        dsp->group = nullptr;
    group->chain.clear();
    UnlinkKitGroup(group);
    auto found = std::find(system->groups.begin(), system->groups.end(), group);
    if (found != system->groups.end())
        system->groups.erase(found);
    DestroyKitGroup(system, group);
    return kOK;
}

Result ChannelGroup::addGroup(ChannelGroup* child)
{
    KitGroup* group = ToKit(this);
    if (child == nullptr)
        return kErrInvalidParam;
    KitGroup* kitChild = ToKit(child);
    Mutex::AutoLock guard(group->system->lock);
    if (kitChild == group || kitChild == group->system->master)
        return kErrInvalidParam;
    // No loops: the child may not be this group's ancestor.
    for (KitGroup* ancestor = group->parent; ancestor != nullptr; ancestor = ancestor->parent)
        if (ancestor == kitChild)
            return kErrInvalidParam;
    // Unlinking first makes this a move: a child already here goes to the end of the list instead
    // of appearing twice.
    UnlinkKitGroup(kitChild);
    kitChild->parent = group;
    group->children.push_back(kitChild);
    return kOK;
}

Result ChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume))
        return kErrInvalidParam;
    KitGroup* group = ToKit(this);
    Mutex::AutoLock guard(group->system->lock);
    group->volume = volume < 0.0f ? 0.0f : volume;
    return kOK;
}

Result ChannelGroup::getVolume(float* volume)
{
    if (volume == nullptr)
        return kErrInvalidParam;
    *volume = ToKit(this)->volume;
    return kOK;
}

Result ChannelGroup::addDSP(DSP* dsp)
{
    if (dsp == nullptr)
        return kErrInvalidParam;
    KitGroup* group = ToKit(this);
    KitDSP* kitDSP = ToKit(dsp);
    Mutex::AutoLock guard(group->system->lock);
    // A DSP can be in one place only: one group's chain, or generating for a live channel.
    if (kitDSP->group != nullptr || FindKitVoice(group->system, kitDSP->generatorChannel) != nullptr)
        return kErrDSPConnection;
    group->chain.push_back(kitDSP);
    kitDSP->group = group;
    return kOK;
}

Result ChannelGroup::getName(char* name, int length)
{
    if (name == nullptr || length <= 0)
        return kErrInvalidParam;
    // Longer names are cut but still terminated, with kOK: length 4 turns "Music" into "Mus".
    std::snprintf(name, static_cast<size_t>(length), "%s", ToKit(this)->name);
    return kOK;
}
} // namespace AudioKit

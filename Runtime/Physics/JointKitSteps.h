/*
 * Carries a joint's settings between the component and the kit, with overloads that pick the scene
 * call from the description's type. Building and re-applying both edit a description and load it
 * into the joint behind m_Joint, where 0 means there is none.
 */
#pragma once

// The two steps every 3D joint takes with its kit joint, for each of the kit's kinds of
// description (revolute, distance, six-way): building it from the kind's settings and
// re-applying changed frame parts to the living joint. Included by the joints' sources only.

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"

inline bool SaveKitJoint(PkScene& scene, PkJointHandle joint, PkRevoluteJointDesc& desc)
{
    return scene.saveRevoluteJointToDesc(joint, desc);
}
inline bool SaveKitJoint(PkScene& scene, PkJointHandle joint, PkDistanceJointDesc& desc)
{
    return scene.saveDistanceJointToDesc(joint, desc);
}
inline bool SaveKitJoint(PkScene& scene, PkJointHandle joint, PkD6JointDesc& desc)
{
    return scene.saveD6JointToDesc(joint, desc);
}
inline void LoadKitJoint(PkScene& scene, PkJointHandle joint, const PkRevoluteJointDesc& desc)
{
    scene.loadRevoluteJointFromDesc(joint, desc);
}
inline void LoadKitJoint(PkScene& scene, PkJointHandle joint, const PkDistanceJointDesc& desc)
{
    scene.loadDistanceJointFromDesc(joint, desc);
}
inline void LoadKitJoint(PkScene& scene, PkJointHandle joint, const PkD6JointDesc& desc)
{
    scene.loadD6JointFromDesc(joint, desc);
}
inline PkJointHandle CreateKitJoint(PkScene& scene, const PkRevoluteJointDesc& desc)
{
    return scene.createRevoluteJoint(desc);
}
inline PkJointHandle CreateKitJoint(PkScene& scene, const PkDistanceJointDesc& desc)
{
    return scene.createDistanceJoint(desc);
}
inline PkJointHandle CreateKitJoint(PkScene& scene, const PkD6JointDesc& desc)
{
    return scene.createD6Joint(desc);
}

template <class Desc, class Fill> PkScene* Joint::BuildKitJoint(Desc& desc, Fill&& fill, JointRebuild rebuild)
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return nullptr;
    // Starting from the living joint's description keeps what fill and the common part do not set.
    // In any other state desc stays as the caller passed it.
    if (m_Joint != 0 && scene->getJointState(m_Joint) == kPkJointSimulating)
        SaveKitJoint(*scene, m_Joint, desc);
    fill(desc);
    // This may release the kit joint when an actor changed, so m_Joint has to be tested afresh
    // below.
    if (!PrepareDescription(desc))
        return nullptr;
    if (m_Joint != 0)
    {
        LoadKitJoint(*scene, m_Joint, desc);
        // A plain reload keeps the handle even if the joint is broken. With kJointRemakeBroken, a
        // joint still broken after the load is destroyed and a new one made from the same
        // description.
        if (rebuild == kJointReload || scene->getJointState(m_Joint) != kPkJointBroken)
            return scene;
        DestroyJoint();
    }
    m_Joint = CreateKitJoint(*scene, desc);
    return scene;
}

template <class Desc, class Adjust> void Joint::ReapplyKitFrame(int mask, Adjust&& adjust)
{
    PkScene* scene = GetPhysicsScene();
    if (!MayHaveJoint() || m_Joint == 0 || scene == nullptr)
        return;
    Desc desc;
    // Loading a description that was not filled from the joint would overwrite its other settings
    // with defaults, so a failed save ends here.
    if (!SaveKitJoint(*scene, m_Joint, desc))
        return;
    adjust(desc);
    SetupAxes(desc, mask);
    LoadKitJoint(*scene, m_Joint, desc);
}

template <class Desc> void Joint::ReapplyKitFrame(int mask)
{
    ReapplyKitFrame<Desc>(mask, [](Desc&) {});
}

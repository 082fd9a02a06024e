// The repair of a loaded game object's component list: entries that cannot load or point elsewhere
// go, extra transforms move to game objects of their own, a missing transform is added. It makes
// game objects and adds components, which sit above the game object, so it lives apart from
// GameObject.cpp.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <string>

// Makes three passes over the list, each relying on the one before. The first drops entries by ID
// alone, the second resolves what is left and checks its owner, and the third looks for
// transforms. The third can use a component without a null check because the second has removed
// every entry that resolves to null.
void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    const int instanceID = GetInstanceID();

    for (int i = 0; i < GetComponentCount();)
    {
        // An untagged, non-zero word already holds an object's address, so only a tagged ID or a
        // zero word needs the availability check. Nothing is resolved in this pass.
        const LazyObjectRef<Component>& link = m_Component[i].second;
        const bool available =
            (link.IsTagged() || link.GetWord() == 0) ? IsObjectAvailable(link.GetInstanceID()) : true;
        if (!available)
        {
            ErrorStringObject(
                FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                             ClassIDToName(m_Component[i].first).c_str()),
                instanceID);
            // The next entry moves into this index, so i stays where it is.
            RemoveEntry(i);
            continue;
        }
        ++i;
    }

    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = GetComponentAtIndex(i);
        if (component == nullptr)
        {
            ErrorStringObject("Failed to load component (" + ClassIDToName(m_Component[i].first) +
                                  ")! Removing it!",
                              instanceID);
            RemoveEntry(i);
            continue;
        }
        GameObject* owner = component->GetGameObject();
        // A component without an owner is adopted. One that names another game object keeps that
        // owner, is flagged hidden and unsaved, and loses its entry here.
        if (owner == nullptr)
        {
            component->SetGameObjectInternal(this);
            ErrorStringObject("Component (" + component->GetClassName() +
                                  ") has a broken GameObject reference. Fixing!",
                              instanceID);
        }
        else if (owner != this)
        {
            ErrorStringObject("Failed to load component (" + component->GetClassName() + ")! Removing it!",
                              instanceID);
            component->SetHideFlags(kHideAndDontSave);
            RemoveEntry(i);
            continue;
        }
        ++i;
    }

    bool foundTransform = false;
    for (int i = 0; i < GetComponentCount();)
    {
        if (m_Component[i].first != Transform::kClassID)
        {
            ++i;
            continue;
        }
        if (!foundTransform)
        {
            foundTransform = true;
            ++i;
            continue;
        }
        // On a persistent object the extra transforms are reported but stay in the list.
        if (IsPersistent())
        {
            ErrorStringObject("Object has multiple transform components!", instanceID);
            ++i;
            continue;
        }
        // Fetched before RemoveEntry, after which index i means another entry. With transforms at
        // 0, 2 and 3, the one at 2 goes first, the one from 3 slides into 2 and goes next, and two
        // dummy objects result.
        Transform* extra = static_cast<Transform*>(GetComponentAtIndex(i));
        extra->SetParent(nullptr, kWorldPositionStays);
        RemoveEntry(i);
        GameObject* orphan = CreateGameObjectFromCode(kFinishLoadingFromCode);
        orphan->SetName("!! ORPHAN TRANSFORM !!");
        orphan->AddComponentInternal(extra);
        ErrorStringObject(
            "Object has multiple transform components. Created dummy GameObject and added transform to it!",
            instanceID);
    }

    if (!foundTransform)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!", instanceID);
        std::string error;
        if (AddComponentUnchecked(*this, Transform::kClassID, nullptr, error) == nullptr)
            ErrorStringObject(error, instanceID);
    }

    // Comes last, when the component list has its final content.
    UpdateMessageMask();
}

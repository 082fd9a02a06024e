#pragma once
// The component shortcut properties of Component and GameObject (rigidbody, collider, camera and
// their siblings): the class each one looks up and whether derived classes match.

class Component;
class GameObject;

enum ComponentShortcutClass
{
    kShortcutCamera = 20,
    kShortcutRenderer = 25,
    kShortcutRigidbody2D = 50,
    kShortcutCollider2D = 53,
    kShortcutRigidbody = 54,
    kShortcutCollider = 56,
    kShortcutHingeJoint = 59,
    kShortcutConstantForce = 75,
    kShortcutParticleEmitter = 88,
    kShortcutAudio = 82,
    kShortcutLight = 108,
    kShortcutAnimation = 111,
    kShortcutGUITexture = 131,
    kShortcutGUIText = 132,
    kShortcutGUIElement = 133,
    kShortcutNetworkView = 148, // no class of this engine has the ID, so always null
    kShortcutParticleSystem = 198,
};

// The first component of the class in list order (of exactly that class, or of it or a class
// derived from it), or null.
Component* FindShortcutComponent(const GameObject& gameObject, int classID, bool exactClass);

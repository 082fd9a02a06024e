/*
 * Answers Box2D's question whether two fixtures may form a contact, by body type, then collider
 * state, then layers.
 */
#include "Runtime/Physics2D/ContactFilter2D.h"

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Static and kinematic bodies never touch each other, but their triggers still detect.
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody &&
        fixtureB->GetBody()->GetType() != b2_dynamicBody && !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    // Collider2D stores itself in the fixture's user data; a fixture without a collider touches
    // nothing.
    const Collider2D* a = reinterpret_cast<const Collider2D*>(fixtureA->GetUserData().pointer);
    const Collider2D* b = reinterpret_cast<const Collider2D*>(fixtureB->GetUserData().pointer);
    if (a == nullptr || b == nullptr || !a->GetEnabled() || !b->GetEnabled())
        return false;
    const GameObject* objectA = a->GetGameObject();
    const GameObject* objectB = b->GetGameObject();
    const Physics2DSettings* settings = GetPhysics2DSettings();
    // The layer matrix can only forbid a pair. If a game object or the settings are missing, the
    // test is skipped and the pair may touch.
    if (objectA != nullptr && objectB != nullptr && settings != nullptr &&
        settings->GetIgnoreLayerCollision(int(objectA->GetLayer()), int(objectB->GetLayer())))
        return false;
    return true;
}

/*
 * Owns the 2D manager, the Box2D world and what the world calls back, all in one static record.
 * InitializePhysics2D fills it and CleanupPhysics2D empties it, after which it can be filled
 * again.
 */
#include "Runtime/Physics2D/Physics2DWorld.h"

#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace
{
// The world keeps raw pointers to the listener and filter, so they are plain members that outlive
// it.
struct Physics2DWorldObjects
{
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* groundBody = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};
Physics2DWorldObjects s_Physics2D;
} // namespace

Physics2DManager* GetPhysics2DManager()
{
    return s_Physics2D.manager;
}

b2World* GetPhysics2DWorld()
{
    return s_Physics2D.world;
}

b2Body* GetStaticGroundBody()
{
    return s_Physics2D.groundBody;
}

CollisionListener2D& GetCollisionListener2D()
{
    return s_Physics2D.listener;
}

// A second call does nothing while a manager exists. The default body definition makes the ground
// body static, at the origin.
void InitializePhysics2D()
{
    if (s_Physics2D.manager != nullptr)
        return;
    s_Physics2D.manager = new Physics2DManager();
    s_Physics2D.world = new b2World(b2Vec2(0.0f, -9.81f));
    s_Physics2D.world->SetContactListener(&s_Physics2D.listener);
    s_Physics2D.world->SetContactFilter(&s_Physics2D.filter);
    b2BodyDef groundDef;
    s_Physics2D.groundBody = s_Physics2D.world->CreateBody(&groundDef);
}

void CleanupPhysics2D()
{
    // The world frees every body, fixture and joint still in it.
    delete s_Physics2D.world;
    // The ground body went with the world, so its pointer is only reset.
    s_Physics2D.world = nullptr;
    s_Physics2D.groundBody = nullptr;
    s_Physics2D.listener.Clear();
    delete s_Physics2D.manager;
    s_Physics2D.manager = nullptr;
}

#pragma once

// The process-wide objects of the 2D physics: its manager, the one Box2D world, the static
// ground body carrying the fixtures of colliders without a Rigidbody2D, and the contact listener
// and filter the world calls back. They exist from the settings class's initialisation to its
// clean-up; the getters answer null outside that time.

class CollisionListener2D;
class Physics2DManager;
class b2Body;
class b2World;

Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetStaticGroundBody();
CollisionListener2D& GetCollisionListener2D();

// The class callbacks of Physics2DSettings.
void InitializePhysics2D();
void CleanupPhysics2D();

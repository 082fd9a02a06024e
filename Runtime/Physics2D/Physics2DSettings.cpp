/*
 * Holds the 2D physics configuration and pushes the parts Box2D accepts at run time into the live
 * world. Loading, resetting and the setters bring values into range, then ApplyGravity and
 * ApplyTuning hand them on; gravity goes to the world, while the velocity threshold goes to a
 * file-level copy that fixture building can read without a settings object. The layer matrix has
 * one 32-bit row per layer, where a set bit means the pair collides, and its two halves are kept
 * in agreement.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_world.h>

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Physics2DSettings, kConcreteClass, &InitializePhysics2D, nullptr,
                                            &CleanupPhysics2D)
VORNA_IMPLEMENT_SERIALIZE(Physics2DSettings)

namespace
{
float s_Physics2DVelocityThreshold = 1.0f;
bool s_Physics2DFixedTuningLogged = false;

// The lower bound keeps each tuning value above zero.
void ClampTuning2D(float& value)
{
    value = ClampPhysics2D(value, 0.0001f, kPhysics2DLargeValue);
}
} // namespace

// The matrix gets its full size here because the layer methods index rows without checking the
// size. All bits set means every pair collides.
Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_LayerCollisionMatrix(MemoryLabel::Physics)
{
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

Physics2DSettings::~Physics2DSettings() = default;

// The cast is unchecked, so the slot must hold nothing but a Physics2DSettings.
Physics2DSettings* GetPhysics2DSettings()
{
    return static_cast<Physics2DSettings*>(GetManagerFromTable(kPhysics2DSettingsSlot));
}

float GetPhysics2DVelocityThreshold()
{
    return s_Physics2DVelocityThreshold;
}

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_DefaultMaterial = nullptr;
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_Tuning = Tuning();
    m_RaycastsHitTriggers = true;
    m_DeleteStopsCallbacks = true;
    // Cleared first because resize fills only the rows it adds; existing rows would keep their
    // ignored pairs.
    m_LayerCollisionMatrix.clear();
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    ApplyTuning();
}

// Clamps silently, unlike FinishLoading, which logs what it changes. An iteration count of 0
// becomes 1 and 5000 becomes 100.
void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = std::clamp(m_VelocityIterations, 1, kMaxSolverIterations2D);
    m_PositionIterations = std::clamp(m_PositionIterations, 1, kMaxSolverIterations2D);
    for (float* value :
         {&m_Tuning.velocityThreshold, &m_Tuning.maxLinearCorrection, &m_Tuning.maxAngularCorrection,
          &m_Tuning.maxTranslationSpeed, &m_Tuning.maxRotationSpeed, &m_Tuning.baumgarteScale,
          &m_Tuning.baumgarteTimeOfImpactScale, &m_Tuning.timeToSleep, &m_Tuning.linearSleepTolerance,
          &m_Tuning.angularSleepTolerance})
        ClampTuning2D(*value);
}

void Physics2DSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loaded values the world cannot run with are logged and brought back: a non-finite gravity
    // turns every body NaN in the first step, and a huge iteration count never ends a step.
    if (!IsFiniteValue(m_Gravity))
    {
        LogRefusedValue(*this, "m_Gravity", FormatRefusedValue(m_Gravity), "is not finite",
                        "(0, -9.81) is used");
        m_Gravity = Vector2f(0.0f, -9.81f);
    }
    m_VelocityIterations =
        ClampLoadedValue(*this, "m_VelocityIterations", m_VelocityIterations, 1, kMaxSolverIterations2D);
    m_PositionIterations =
        ClampLoadedValue(*this, "m_PositionIterations", m_PositionIterations, 1, kMaxSolverIterations2D);
    // This is the one tuning value that reaches Box2D, through the fixtures, so it is put right
    // before ApplyTuning copies it.
    m_Tuning.velocityThreshold = ClampLoadedValue(*this, "m_VelocityThreshold", m_Tuning.velocityThreshold,
                                                  0.0001f, kPhysics2DLargeValue, 1.0f);
    ApplyGravity();
    ApplyTuning();
}

void Physics2DSettings::AfterReadingMatrix()
{
    // A short stored matrix collides on the missing rows; the pair filter consults one row only,
    // so a pair is kept apart when either row says so, whatever the fixture order.
    if (m_LayerCollisionMatrix.size() < size_t(kLayerCount))
        m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
    // If row 3 lacks bit 5 but row 5 has bit 3, the step a = 5, b = 3 clears bit 3 in row 5. One
    // pass is enough: a bit is cleared only where its mirror is already clear, so no new mismatch
    // arises.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b)
            if ((m_LayerCollisionMatrix[size_t(b)] & (1u << a)) == 0)
                m_LayerCollisionMatrix[size_t(a)] &= ~(1u << b);
}

// A refused value leaves both the stored gravity and the world as they were.
void Physics2DSettings::SetGravity(const Vector2f& gravity)
{
    if (!AcceptFiniteValue(*this, "gravity", gravity))
        return;
    m_Gravity = gravity;
    ApplyGravity();
}

// The values are stored first because CheckConsistency clamps the members in place; ApplyTuning
// must see the clamped ones.
void Physics2DSettings::SetTuning(const Tuning& tuning)
{
    m_Tuning = tuning;
    CheckConsistency();
    ApplyTuning();
}

bool Physics2DSettings::GetIgnoreLayerCollision(int a, int b) const
{
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
    {
        ErrorString(FormatString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d",
                                 kLayerCount - 1));
        return false;
    }
    // A clear bit means ignored: with bit 5 of row 3 clear, layers 3 and 5 give true.
    return (m_LayerCollisionMatrix[size_t(a)] & (1u << b)) == 0;
}

// Layers out of range are passed over without a message. Both rows change together because the
// pair filter reads only one of them; with a single row changed, the outcome would depend on
// fixture order.
void Physics2DSettings::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
        return;
    if (ignore)
    {
        m_LayerCollisionMatrix[size_t(a)] &= ~(1u << b);
        m_LayerCollisionMatrix[size_t(b)] &= ~(1u << a);
    }
    else
    {
        m_LayerCollisionMatrix[size_t(a)] |= 1u << b;
        m_LayerCollisionMatrix[size_t(b)] |= 1u << a;
    }
}

void Physics2DSettings::ApplyGravity()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // Box2D does not integrate sleeping bodies, so a resting body would ignore the new gravity
    // until something touched it. Bodies with gravity scale 0 are left asleep, since gravity does
    // not move them.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

void Physics2DSettings::ApplyTuning()
{
    // Copied before the early return, so every call updates the threshold even after the note has
    // been printed. Fixtures already built keep the threshold they were given.
    s_Physics2DVelocityThreshold = m_Tuning.velocityThreshold;
    if (s_Physics2DFixedTuningLogged)
        return;
    // The settings hold angles in degrees while the note prints radians, so 8 degrees compares
    // with about 0.14.
    s_Physics2DFixedTuningLogged = true;
    // A note of how this build works, not a problem of the run: a plain console line.
    PrintConsole(
        "%s\n",
        FormatString(
            "2D physics: this Box2D fixes its solver tuning when it is built; the settings keep their values "
            "but the world uses maximum linear correction %g, maximum angular correction %g rad, maximum "
            "translation %g and rotation %g rad per step, Baumgarte %g, time-of-impact Baumgarte %g, time to "
            "sleep %g s, linear sleep tolerance %g and angular sleep tolerance %g rad. The velocity "
            "threshold "
            "is applied to each fixture as it is built.",
            double(b2_maxLinearCorrection), double(b2_maxAngularCorrection), double(b2_maxTranslation),
            double(b2_maxRotation), double(b2_baumgarte), double(b2_toiBaumgarte), double(b2_timeToSleep),
            double(b2_linearSleepTolerance), double(b2_angularSleepTolerance))
            .c_str());
}

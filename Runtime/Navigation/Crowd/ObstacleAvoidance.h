#pragma once

// Chooses an agent's new velocity by sampling candidates near its desired velocity and scoring
// each against nearby moving circles (agents, obstacles) and wall segments. Fixed capacity, no
// heap memory: a query lives on a job's stack.

#include <cstdint>

// The defaults are the crowd's for every quality level.
struct ObstacleAvoidanceParams
{
    float velBias = 0.7f;
    float weightDesVel = 0.2f;
    float weightCurVel = 0.1f;
    float weightSide = 0.8f;
    float weightToi = 1.0f;
    float reserved0 = 0.0f;
    float horizTime = 2.0f; // seconds
    uint8_t reserved1 = 0;
    uint8_t adaptiveDivs = 7;
    uint8_t adaptiveRings = 3;
    uint8_t adaptiveDepth = 3;
};
static_assert(sizeof(ObstacleAvoidanceParams) == 32);

class ObstacleAvoidanceQuery
{
  public:
    static constexpr int kMaxCircles = 8;
    static constexpr int kMaxSegments = 8;

    void Reset()
    {
        m_CircleCount = 0;
        m_SegmentCount = 0;
    }
    // Ignored once full.
    void AddCircle(const float* centre, float radius, float weight, const float* vel, const float* dvel);
    void AddSegment(const float* p, const float* q);

    // The number of samples taken; nvel gets the chosen velocity.
    int SampleVelocityAdaptive(const float* pos, float radius, float vmax, const float* vel,
                               const float* dvel, float* nvel, const ObstacleAvoidanceParams& params);

    // The penalty of one candidate after Prepare; timeToImpact (optional) gets its tmin.
    float ProcessSample(const float* vcand, const float* pos, float radius, const float* vel,
                        const float* dvel, float* timeToImpact = nullptr) const;
    void Prepare(const float* pos, const float* dvel, const ObstacleAvoidanceParams& params, float vmax);

    int GetCircleCount() const { return m_CircleCount; }
    int GetSegmentCount() const { return m_SegmentCount; }

  private:
    struct Circle
    {
        float p[3];
        float vel[3];
        float rad;
        float weight;
        float dvel[3];
        float dp[3];
        float np[3];
    };
    struct Segment
    {
        float p[3];
        float q[3];
        uint8_t touch;
    };

    ObstacleAvoidanceParams m_Params = {};
    float m_InvHorizTime = 0.0f;
    float m_InvVmax = 0.0f;
    Circle m_Circles[kMaxCircles];
    Segment m_Segments[kMaxSegments];
    int32_t m_CircleCount = 0;
    int32_t m_SegmentCount = 0;
};

#pragma once

// The contact report's state: the pairs touching after the last step, sorted by key, and the
// buffers a step fills. The scene keeps them, so a step allocates nothing once they have grown.
#include "Platform/PhysicsKit/PkReports.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <cstdint>
#include <utility>
#include <vector>

class PkActorImpl;
class PkShapeImpl;

struct PkContactPairs
{
    template <class T> using Vector = std::vector<T, StlLabelledAllocator<T, MemoryLabel::Physics>>;
    // The two actors' IDs, the one made first first.
    typedef std::pair<uint32_t, uint32_t> Key;
    struct Record
    {
        Key key;
        PkActorImpl* actors[2];
    };
    // A touching manifold: its pair, its index and whether its bodies are the actors in reverse.
    struct Manifold
    {
        Key key;
        int manifold;
        bool swap;
    };
    // A reported pair's place in the step's buffers.
    struct Span
    {
        Key key;
        PkActorImpl* actors[2];
        Vector3f normalForce;
        Vector3f frictionForce;
        uint32_t firstShapePair, shapePairCount;
        uint32_t firstPatch, firstPoint;
    };
    struct Point
    {
        PkShapeImpl* shapes[2];
        Vector3f point;
        Vector3f normal;
        float separation;
    };

    // Whether the sorted records hold the key.
    static bool Holds(const Vector<Record>& records, const Key& key);

    Vector<Record> previous;
    Vector<Record> current;
    Vector<Manifold> manifolds;
    Vector<Span> spans;
    Vector<Point> manifoldPoints;
    Vector<PkContactStreamShapePair> shapePairs;
    Vector<PkContactStreamPatch> patches;
    Vector<PkContactStreamPoint> points;
};

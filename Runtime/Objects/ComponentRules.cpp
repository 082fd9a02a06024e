/*
 * Answers which component classes need, exclude or may repeat others, from three constant tables
 * written with class names. The first query turns the names into class IDs and spreads
 * requirements and conflicts to derived classes; later queries are map lookups in gRules. Names
 * the class registry does not know are skipped, so the classes must be registered before the first
 * query, or the table must be reset afterwards.
 */
#include "Runtime/Objects/ComponentRules.h"

#include "Runtime/Objects/ClassRegistry.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
struct Row
{
    const char* klass;
    const char* other;
};

// Requirements are not followed further: the FlareLayer row yields Camera, and Camera's own need
// for Transform takes a second query.
const Row kRequirements[] = {
    {"Renderer", "Transform"},       {"MeshFilter", "Transform"},
    {"ParticleSystem", "Transform"}, {"ParticleSystemRenderer", "Transform"},
    {"Camera", "Transform"},         {"Light", "Transform"},
    {"SpriteRenderer", "Transform"}, {"Rigidbody", "Transform"},
    {"Rigidbody2D", "Transform"},    {"Collider2D", "Transform"},
    {"Joint2D", "Transform"},        {"GUIElement", "Transform"},
    {"AudioSource", "Transform"},    {"AudioListener", "Transform"},
    {"TextMesh", "Transform"},       {"Collider", "Transform"},
    {"Joint2D", "Rigidbody2D"},      {"TextMesh", "MeshRenderer"},
    {"FlareLayer", "Camera"},        {"GUILayer", "Camera"},
};

// Each pair stands here in both directions, because a query looks up the list of one class alone.
// A new conflict needs two rows to be found from either side.
const Row kConflicts[] = {
    {"MeshFilter", "SpriteRenderer"}, {"MeshRenderer", "SpriteRenderer"},
    {"SpriteRenderer", "MeshFilter"}, {"SpriteRenderer", "MeshRenderer"},
    {"Rigidbody", "Rigidbody2D"},     {"Rigidbody", "Collider2D"},
    {"Rigidbody", "Joint2D"},         {"Collider", "Rigidbody2D"},
    {"Collider", "Collider2D"},       {"Collider", "Joint2D"},
    {"Rigidbody2D", "Rigidbody"},     {"Rigidbody2D", "Collider"},
    {"Collider2D", "Rigidbody"},      {"Collider2D", "Collider"},
    {"Joint2D", "Rigidbody"},         {"Joint2D", "Collider"},
};

// These names are not spread to derived classes, which is why the colliders are listed one by one.
const char* const kAllowMultiple[] = {"AudioSource",    "Skybox",           "MonoBehaviour", "BoxCollider",
                                      "SphereCollider", "CapsuleCollider",  "MeshCollider",  "BoxCollider2D",
                                      "EdgeCollider2D", "PolygonCollider2D"};

struct RuleTable
{
    bool built = false;
    std::map<int, std::vector<int>> required;
    std::map<int, std::vector<int>> conflicting;
    std::set<int> allowMultiple;
};

RuleTable gRules;

void EnterRows(const Row* rows, size_t count, std::map<int, std::vector<int>>& table)
{
    // The sets sort the IDs and drop repeats when several rows reach one class. Joint2D has two
    // rows, so its list holds the IDs of both Transform and Rigidbody2D.
    std::map<int, std::set<int>> sorted;
    for (size_t i = 0; i < count; ++i)
    {
        const int klass = ClassNameToID(rows[i].klass);
        const int other = ClassNameToID(rows[i].other);
        if (klass < 0 || other < 0)
            continue;
        std::vector<int> derived;
        CollectDerivedClassIDs(klass, derived, false);
        for (int classID : derived)
            sorted[classID].insert(other);
    }
    for (auto& [classID, ids] : sorted)
        table[classID].assign(ids.begin(), ids.end());
}

const RuleTable& Rules()
{
    if (!gRules.built)
    {
        // Set before the rows are entered, so a query made while the table fills would return it
        // as it stands instead of starting a second build.
        gRules.built = true;
        EnterRows(kRequirements, std::size(kRequirements), gRules.required);
        EnterRows(kConflicts, std::size(kConflicts), gRules.conflicting);
        for (const char* name : kAllowMultiple)
        {
            const int classID = ClassNameToID(name);
            if (classID >= 0)
                gRules.allowMultiple.insert(classID);
        }
    }
    return gRules;
}

const std::vector<int>& Lookup(const std::map<int, std::vector<int>>& table, int classID)
{
    // Static, so the reference returned for a class without rules stays valid after the call.
    static const std::vector<int> kNone;
    auto found = table.find(classID);
    return found != table.end() ? found->second : kNone;
}
} // namespace

const std::vector<int>& GetRequiredComponentClasses(int classID)
{
    return Lookup(Rules().required, classID);
}

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    return Lookup(Rules().conflicting, classID);
}

bool IsAllowedMultipleTimes(int classID)
{
    return Rules().allowMultiple.count(classID) != 0;
}

// Replaces the maps, so list references handed out for classes with rules must not be kept across
// this call.
void ResetComponentRules()
{
    gRules = RuleTable();
}

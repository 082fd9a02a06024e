/*
 * Checks that CreatePrimitive builds the right game object for each kind, and that script strings
 * map to the same property IDs as native names. FakePrimitiveServices records the calls it gets
 * and hands out TestCloneAsset objects as meshes and materials. The fixture installs it before
 * each test and unsets it first in TearDown. Game objects are then destroyed before the meshes and
 * materials they were given.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PrimitiveServices.h"
#include "Runtime/Objects/Primitives.h"
#include "tests/Objects/CloneTestClasses.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Shader lookup, materials and meshes as recorded calls; each built-in mesh is an asset named
// after it.
class FakePrimitiveServices : public PrimitiveServices
{
  public:
    Object* GetBuiltinResource(int classID, const char* name) override
    {
        // The class ID goes in front of the name, as in "43:Cube.fbx", so one string comparison
        // covers both arguments.
        requestedMeshes.push_back(std::to_string(classID) + ":" + name);
        TestCloneAsset* mesh = CreateObjectFromCode<TestCloneAsset>();
        mesh->SetName(name);
        owned.push_back(mesh->GetInstanceID());
        return mesh;
    }
    void SetSharedMesh(Component& meshFilter, Object* mesh) override
    {
        // A null mesh is stored as an empty name. That reads the same as a filter that was never
        // set, since the test looks it up with operator[], which adds an empty entry.
        meshes[meshFilter.GetInstanceID()] = mesh ? mesh->GetName() : "";
    }
    void SetMaterial(Component& renderer, Object* material, int index) override
    {
        // The material is kept as an ID, with 0 for null, so that an entry can still be compared
        // after the material is deleted.
        materialsSet.push_back({renderer.GetClassName(), material ? material->GetInstanceID() : 0, index});
    }
    void SetCapsuleHeight(Component& capsule, float height) override
    {
        capsuleHeights.push_back({capsule.GetClassName(), height});
    }
    Object* FindShader(const char* name) override
    {
        shaderLookups.push_back(name);
        // The answer does not depend on the name; a test sets diffuse to null to play a missing
        // shader.
        return diffuse;
    }
    Object* GetErrorShader() override { return errorShader; }
    Object* CreateMaterial(Object* shader, int hideFlags) override
    {
        TestCloneAsset* material = CreateObjectFromCode<TestCloneAsset>();
        // Keeps the shader where a test can read back which one the material was made with.
        material->m_Target = shader;
        material->SetHideFlags(hideFlags);
        owned.push_back(material->GetInstanceID());
        return material;
    }
    int InitPropertyName(const char* name) override
    {
        auto found = propertyIDs.find(name);
        if (found != propertyIDs.end())
            return found->second;
        // IDs follow the order of first requests: the first name gets 1, the second 2. A repeated
        // name is found above and keeps its number.
        const int id = (int)propertyIDs.size() + 1;
        propertyIDs[name] = id;
        return id;
    }

    struct MaterialCall
    {
        std::string renderer;
        int32_t material;
        int index;
    };
    struct CapsuleCall
    {
        std::string collider;
        float height;
    };
    Object* diffuse = nullptr;
    Object* errorShader = nullptr;
    std::vector<std::string> requestedMeshes;
    std::map<int32_t, std::string> meshes;
    std::vector<MaterialCall> materialsSet;
    std::vector<CapsuleCall> capsuleHeights;
    std::vector<std::string> shaderLookups;
    std::map<std::string, int> propertyIDs;
    std::vector<int32_t> owned; // by ID: a test may delete some itself
};

class PrimitivesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Services.diffuse = CreateObjectFromCode<TestCloneAsset>();
        m_Services.errorShader = CreateObjectFromCode<TestCloneAsset>();
        SetPrimitiveServices(&m_Services);
    }
    void TearDown() override
    {
        // The registered pointer leads to a member of this fixture, so it must be cleared before
        // the fixture is gone.
        SetPrimitiveServices(nullptr);
        for (GameObject* gameObject : m_Created)
            DestroyObjectImmediate(gameObject);
        // Looking objects up by ID avoids a dangling pointer to one that the test has already
        // deleted, such as the first shared material.
        for (int32_t id : m_Services.owned)
            DeleteObjectAndUnpersist(Object::IDToPointer(id));
        DeleteObjectAndUnpersist(m_Services.diffuse);
        DeleteObjectAndUnpersist(m_Services.errorShader);
    }
    GameObject* Create(int kind)
    {
        GameObject* gameObject = CreatePrimitive(kind);
        // A null result goes back to the test but is not stored, so TearDown gets real objects
        // only.
        if (gameObject)
            m_Created.push_back(gameObject);
        return gameObject;
    }

    FakePrimitiveServices m_Services;
    std::vector<GameObject*> m_Created;
};

TEST_F(PrimitivesTest, EachKindGetsItsNameColliderAndBuiltinMesh)
{
    struct Row
    {
        int kind;
        const char* name;
        const char* collider;
        const char* mesh;
        bool capsuleHeight;
    };
    // The cylinder has a capsule collider as well, so it expects a height call just like the
    // capsule. The cube and quad meshes have no "New-" prefix, unlike the other four.
    const Row rows[] = {
        {kPrimitiveSphere, "Sphere", "SphereCollider", "New-Sphere.fbx", false},
        {kPrimitiveCapsule, "Capsule", "CapsuleCollider", "New-Capsule.fbx", true},
        {kPrimitiveCylinder, "Cylinder", "CapsuleCollider", "New-Cylinder.fbx", true},
        {kPrimitiveCube, "Cube", "BoxCollider", "Cube.fbx", false},
        {kPrimitivePlane, "Plane", "MeshCollider", "New-Plane.fbx", false},
        {kPrimitiveQuad, "Quad", "MeshCollider", "Quad.fbx", false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The lists are emptied for each row, so the size checks below count the calls of one
        // primitive. The meshes map needs no clearing because it is keyed by instance ID.
        m_Services.capsuleHeights.clear();
        m_Services.requestedMeshes.clear();
        GameObject* gameObject = Create(row.kind);
        ASSERT_NE(nullptr, gameObject);
        EXPECT_STREQ(row.name, gameObject->GetName());
        EXPECT_TRUE(gameObject->IsActive());
        // Searching by the base class finds a collider of any kind, so a wrong one shows up in the
        // name comparison below instead of as a missing component.
        Component* collider = gameObject->FindComponentDerivedFrom(ClassNameToID("Collider"));
        ASSERT_NE(nullptr, collider);
        EXPECT_EQ(row.collider, collider->GetClassName());
        Component* meshFilter = gameObject->FindComponentDerivedFrom(ClassNameToID("MeshFilter"));
        ASSERT_NE(nullptr, meshFilter);
        // Comparing the whole list also proves that no second mesh was requested.
        EXPECT_EQ((std::vector<std::string>{"43:" + std::string(row.mesh)}), m_Services.requestedMeshes);
        EXPECT_EQ(row.mesh, m_Services.meshes[meshFilter->GetInstanceID()]);
        EXPECT_NE(nullptr, gameObject->FindComponentDerivedFrom(ClassNameToID("MeshRenderer")));
        // Kinds without a capsule collider must make no height call at all. This is an ASSERT
        // because the [0] below would read past the end of an empty list.
        ASSERT_EQ(row.capsuleHeight ? 1u : 0u, m_Services.capsuleHeights.size());
        if (row.capsuleHeight)
        {
            EXPECT_EQ("CapsuleCollider", m_Services.capsuleHeights[0].collider);
            EXPECT_EQ(2.0f, m_Services.capsuleHeights[0].height);
        }
    }

    LogCapture log;
    // A number that is not a kind gives null, and does so without logging.
    EXPECT_EQ(nullptr, CreatePrimitive(6));
    EXPECT_EQ(nullptr, CreatePrimitive(-1));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrimitivesTest, PrimitivesShareOneDefaultMaterialUntilItIsDestroyed)
{
    Create(kPrimitiveCube);
    Create(kPrimitiveSphere);
    ASSERT_EQ(2u, m_Services.materialsSet.size());
    const int32_t shared = m_Services.materialsSet[0].material;
    EXPECT_NE(0, shared);
    EXPECT_EQ(shared, m_Services.materialsSet[1].material);
    EXPECT_EQ("MeshRenderer", m_Services.materialsSet[0].renderer);
    EXPECT_EQ(0, m_Services.materialsSet[0].index);
    Object* material = Object::IDToPointer(shared);
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(13, material->GetHideFlags());
    EXPECT_EQ(m_Services.diffuse, static_cast<TestCloneAsset*>(material)->m_Target.Dereference());
    // One lookup for two primitives: the shader is searched for when the material is made, not
    // each time it is used.
    EXPECT_EQ((std::vector<std::string>{"Diffuse"}), m_Services.shaderLookups);

    // Gone: the next primitive gets a new one, with the error shader when "Diffuse" is missing.
    DeleteObjectAndUnpersist(material);
    // FindShader now returns null, which forces the fallback to GetErrorShader.
    m_Services.diffuse = nullptr;
    Create(kPrimitivePlane);
    ASSERT_EQ(3u, m_Services.materialsSet.size());
    EXPECT_NE(shared, m_Services.materialsSet[2].material);
    Object* replacement = Object::IDToPointer(m_Services.materialsSet[2].material);
    EXPECT_EQ(m_Services.errorShader, static_cast<TestCloneAsset*>(replacement)->m_Target.Dereference());
    // TearDown deletes whatever diffuse holds, so it is given a real object again.
    m_Services.diffuse = CreateObjectFromCode<TestCloneAsset>();
}

TEST_F(PrimitivesTest, PropertyNamesFromManagedStringsMatchTheNativeIdentifiers)
{
    // Static, so that toUtf8 can count its calls without capturing anything.
    static int s_Conversions = 0;
    auto toUtf8 = [](const void* string) -> std::string
    {
        ++s_Conversions;
        return *static_cast<const std::string*>(string);
    };
    // The view is built from pointers into both strings, so they must live until the call is over.
    // The temporary strings used further down last to the end of the full expression, which is
    // long enough.
    auto view = [&](const std::u16string& units, const std::string& utf8) {
        return ScriptingStringText{&utf8, reinterpret_cast<const uint16_t*>(units.data()), units.size(),
                                   toUtf8};
    };

    const std::string shortName = "_MainTex";
    const std::u16string shortUnits = u"_MainTex";
    const std::string longName(300, 'p');
    const std::u16string longUnits(300, u'p');
    // The last letter is two bytes in UTF-8 (C3 A4) but the single unit 00E4 in UTF-16, so cutting
    // each unit down to a byte would give a different name.
    const std::string accented = "_Farbe\xC3\xA4";
    const std::u16string accentedUnits = u"_Farbe\u00E4";
    // The native names are registered first. A script string that was converted wrongly would then
    // get a new number instead of one of these three.
    const int shortID = m_Services.InitPropertyName(shortName.c_str());
    const int longID = m_Services.InitPropertyName(longName.c_str());
    const int accentedID = m_Services.InitPropertyName(accented.c_str());

    EXPECT_EQ(shortID, ScriptingStringToPropertyID(view(shortUnits, shortName)));
    EXPECT_EQ(0, s_Conversions); // short ASCII is narrowed without the runtime
    EXPECT_EQ(longID, ScriptingStringToPropertyID(view(longUnits, longName)));
    EXPECT_EQ(accentedID, ScriptingStringToPropertyID(view(accentedUnits, accented)));
    // The 300-character name and the accented one each needed one conversion.
    EXPECT_EQ(2, s_Conversions);
    // 255 ASCII characters still avoid the conversion, while the 300 above do not, so the limit
    // lies between these lengths.
    const std::string edge(255, 'e');
    EXPECT_EQ(m_Services.InitPropertyName(edge.c_str()),
              ScriptingStringToPropertyID(view(std::u16string(255, u'e'), edge)));
    EXPECT_EQ(2, s_Conversions);
    // A null string gives -1, which no name can have here because the fake counts from 1. It must
    // be caught before the conversion, as toUtf8 would dereference the null pointer.
    EXPECT_EQ(-1, ScriptingStringToPropertyID(ScriptingStringText{nullptr, nullptr, 0, toUtf8}));
}
} // namespace

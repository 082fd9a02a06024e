// Script components in bundle text: the builder lays their script's fields out after their own,
// and the inspector gives the same text back.
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/InstanceLayouts.h"
#include "Tools/BundleBuilder/Builder/TextFileFields.h"
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// A level with one script component of the sample's SampleFieldReport (or another class).
ordered_json ScriptedLevelText(const ordered_json& scriptFields,
                               const std::string& className = "SampleFieldReport")
{
    ordered_json behaviour = {{"m_GameObject", {{"m_FileID", 0}, {"m_PathID", 2}}},
                              {"m_Enabled", 1},
                              {"m_Script", {{"m_FileID", 0}, {"m_PathID", 1}}}};
    for (auto field = scriptFields.begin(); field != scriptFields.end(); ++field)
        behaviour[field.key()] = field.value();
    ordered_json text = ordered_json::parse(R"({"objects": [
      {"pathID": 2, "class": "GameObject", "fields": {
        "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 3}},
                        {"first": 114, "second": {"m_FileID": 0, "m_PathID": 4}}],
        "m_Name": "Reporter"}},
      {"pathID": 3, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 2}}}
    ]})");
    ordered_json script = ordered_json::object();
    script["pathID"] = 1;
    script["class"] = "MonoScript";
    script["fields"] = {
        {"m_Name", className}, {"m_ClassName", className}, {"m_AssemblyName", "Assembly-CSharp.dll"}};
    ordered_json component = ordered_json::object();
    component["pathID"] = 4;
    component["class"] = "MonoBehaviour";
    component["fields"] = behaviour;
    text["objects"].insert(text["objects"].begin(), script);
    text["objects"].push_back(component);
    return text;
}

// The text gave what came back; a structure it gave in part (one field of a particle module),
// in that part.
void ExpectTextWithin(const ordered_json& given, const ordered_json& found, const std::string& path)
{
    if (!given.is_object() || !found.is_object())
    {
        EXPECT_EQ(found, given) << path;
        return;
    }
    for (auto field = given.begin(); field != given.end(); ++field)
        ExpectTextWithin(field.value(), found.contains(field.key()) ? found[field.key()] : ordered_json(),
                         path + "." + field.key());
}

const ordered_json* FindObjectText(const ordered_json& file, int pathID)
{
    for (const ordered_json& object : file["objects"])
        if (object["pathID"] == pathID)
            return &object;
    return nullptr;
}
} // namespace

TEST_F(ToolBundleTest, TheSampleTextComesBackFromTheFileItBuilds)
{
    std::string contents;
    ASSERT_TRUE(ReadFileToString(VORNA_SAMPLE_BUNDLE_TEXT, contents));
    const ordered_json source = ordered_json::parse(contents)["files"]["mainData"];
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "mainData", source, bytes, error)) << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), "mainData", bytes, inspected, error)) << error;
    EXPECT_FALSE(inspected.contains("warnings")) << inspected["warnings"].dump();
    for (const ordered_json& object : source["objects"])
    {
        SCOPED_TRACE(object["pathID"].dump());
        const ordered_json* found = FindObjectText(inspected, object["pathID"].get<int>());
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(found->contains("fields"));
        for (auto field = object["fields"].begin(); field != object["fields"].end(); ++field)
            ExpectTextWithin(field.value(), (*found)["fields"][field.key()], field.key());
    }
}

TEST_F(ToolBundleTest, ScriptFieldsLeftOutOfTheTextKeepTheScriptsDefaults)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", ScriptedLevelText({{"count", 9}}), bytes, error))
        << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), "level0", bytes, inspected, error)) << error;
    const ordered_json& fields = (*FindObjectText(inspected, 4))["fields"];
    EXPECT_EQ(fields["count"], 9);
    EXPECT_EQ(fields["speed"], 1.0);
    EXPECT_EQ(fields["title"], "unset");
    EXPECT_EQ(fields["steps"], ordered_json::array());
    EXPECT_EQ(fields["ramp"]["m_Curve"], ordered_json::array());
    EXPECT_EQ(fields["target"], (ordered_json{{"m_FileID", 0}, {"m_PathID", 0}}));

    // The inspector's text builds the same file again.
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", inspected, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

TEST_F(ToolBundleTest, ScriptTextTheBuilderRefusesSaysWhy)
{
    struct Row
    {
        const char* name;
        ordered_json text;
        const char* reason;
    };
    const Row rows[] = {
        {"a field the script does not have", ScriptedLevelText({{"nosuch", 1}}),
         "field 'nosuch': not a field of MonoBehaviour nor of its script"},
        {"a value of the wrong type", ScriptedLevelText({{"count", "three"}}),
         "field 'count': expected an integer"},
        {"a script class no assembly holds", ScriptedLevelText({{"count", 1}}, "Vanished"),
         "m_Script names no script class the assemblies hold"},
        {"a reference to no external", ScriptedLevelText({{"target", {{"m_FileID", 3}, {"m_PathID", 1}}}}),
         "names no external"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(BuildFileFromText(Manager(), "level0", row.text, bytes, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_NE(error.find("object 4 (MonoBehaviour)"), std::string::npos) << error;
    }
}

TEST_F(ToolBundleTest, WithoutTheScriptLayoutsScriptFieldsNeedTheAssemblies)
{
    IInstanceLayouts* installed = SetInstanceLayouts(nullptr);
    ASSERT_NE(installed, nullptr);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildFileFromText(Manager(), "level0", ScriptedLevelText({{"count", 2}}), bytes, error));
    EXPECT_NE(error.find("script fields need the script assemblies: --managed"), std::string::npos) << error;
    EXPECT_EQ(SetInstanceLayouts(installed), nullptr);
}

// Reading a script's reference reads the object it points at: a damaged texture is named as
// what the engine cannot read, not the script that refers to it.
TEST_F(ToolBundleTest, ADamagedObjectIsBlamedNotTheScriptReferringToIt)
{
    ordered_json text =
        ScriptedLevelText({{"texture", {{"m_FileID", 0}, {"m_PathID", 5}}}}, "SampleScreenTexture");
    text["objects"].push_back(ordered_json::parse(
        R"({"pathID": 5, "class": "Texture2D", "fields": {"m_Name": "Broken", "m_Width": -1}})"));
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildFileFromText(Manager(), "level0", text, bytes, error));
    EXPECT_EQ(
        error.rfind("object 5 (Texture2D), read for object 4 (MonoBehaviour): the engine cannot read it: "
                    "Texture2D 'Broken': its image data",
                    0),
        0u)
        << error;
}

// A script field pointing into another file of the bundle: the builder reads the object it names
// (the file it lives in is built first, whatever the bundle's order), so the reference is
// written, not dropped; the engine's reader then gives the field that object.
TEST_F(ToolBundleTest, AScriptFieldReferenceIntoAnotherFileOfTheBundleSurvives)
{
    ordered_json level = ScriptedLevelText({{"target", {{"m_FileID", 1}, {"m_PathID", 5}}}});
    level["externals"] = ordered_json::array({"sharedassets0.assets"});
    ordered_json files = ordered_json::object();
    files["level0"] = level;
    files["sharedassets0.assets"] = ordered_json::parse(R"({"objects": [
      {"pathID": 5, "class": "GameObject", "fields": {"m_Name": "Shared"}}]})");
    std::vector<BuiltBundleFile> built;
    std::string error;
    ASSERT_TRUE(BuildBundleFromText(Manager(), files, built, error)) << error;
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].name, "sharedassets0.assets");
    EXPECT_EQ(built[1].name, "level0");

    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), "level0", built[1].bytes, inspected, error)) << error;
    EXPECT_EQ((*FindObjectText(inspected, 4))["fields"]["target"],
              (ordered_json{{"m_FileID", 1}, {"m_PathID", 5}}));

    for (BuiltBundleFile& file : built)
    {
        std::vector<uint8_t*> blocks = {file.bytes.data()};
        ASSERT_LE(file.bytes.size(), kMemoryFileBlockSize);
        ASSERT_TRUE(Manager().LoadFileFromMemory(file.name, blocks.data(), 0, file.bytes.size()));
    }
    auto* behaviour = dynamic_cast<MonoBehaviour*>(DereferenceInstanceID(IDOf("level0", 4)));
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    MonoObject* target = nullptr;
    mono_field_get_value(
        behaviour->GetInstance(),
        mono_class_get_field_from_name(mono_object_get_class(behaviour->GetInstance()), "target"), &target);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(GetScriptingObjectInstanceID(target), IDOf("sharedassets0.assets", 5));
    EXPECT_EQ(static_cast<GameObject*>(Object::IDToPointer(IDOf("sharedassets0.assets", 5)))->GetName(),
              std::string("Shared"));
}

// References that bring objects in while others are written: an object written earlier (a list
// entry whose behaviour names another behaviour of its own object) and then named by a later
// behaviour, and an object named before it is written (a group naming a toggle that names its
// own child). Each object the builder reads goes again with what its references brought in, so
// none is left pointing at a component or child that was unloaded.
TEST_F(ToolBundleTest, BehavioursNamingBehavioursOfObjectsWrittenBeforeOrAfterBuild)
{
    struct Case
    {
        const char* what;
        const char* objects;
        int referrer;
        const char* field;
        int referred;
    };
    const Case cases[] = {
        {"the list after its entry", R"([
          {"pathID": 1, "class": "MonoScript", "fields": {"m_Name": "plkUIItem", "m_ClassName": "plkUIItem",
            "m_AssemblyName": "Assembly-CSharp-firstpass.dll"}},
          {"pathID": 2, "class": "MonoScript", "fields": {"m_Name": "plkUIDropDownItem",
            "m_ClassName": "plkUIDropDownItem", "m_AssemblyName": "Assembly-CSharp-firstpass.dll"}},
          {"pathID": 3, "class": "MonoScript", "fields": {"m_Name": "plkUIDropDownList",
            "m_ClassName": "plkUIDropDownList", "m_AssemblyName": "Assembly-CSharp-firstpass.dll"}},
          {"pathID": 10, "class": "GameObject", "fields": {"m_Name": "Entry", "m_Component": [
            {"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},
            {"first": 114, "second": {"m_FileID": 0, "m_PathID": 12}},
            {"first": 114, "second": {"m_FileID": 0, "m_PathID": 13}}]}},
          {"pathID": 11, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
          {"pathID": 12, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
            "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 1}}},
          {"pathID": 13, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
            "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 2}, "uiItem": {"m_FileID": 0, "m_PathID": 12}}},
          {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "List", "m_Component": [
            {"first": 4, "second": {"m_FileID": 0, "m_PathID": 21}},
            {"first": 114, "second": {"m_FileID": 0, "m_PathID": 22}}]}},
          {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 20}}},
          {"pathID": 22, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 20},
            "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 3}, "itemTemplate": {"m_FileID": 0, "m_PathID": 13}}}
         ])",
         22, "itemTemplate", 13},
        {"the group before its toggle", R"([
          {"pathID": 1, "class": "MonoScript", "fields": {"m_Name": "plkUIToggleButtonGroup",
            "m_ClassName": "plkUIToggleButtonGroup", "m_AssemblyName": "Assembly-CSharp-firstpass.dll"}},
          {"pathID": 2, "class": "MonoScript", "fields": {"m_Name": "plkUIToggleButton",
            "m_ClassName": "plkUIToggleButton", "m_AssemblyName": "Assembly-CSharp-firstpass.dll"}},
          {"pathID": 10, "class": "GameObject", "fields": {"m_Name": "Group", "m_Component": [
            {"first": 4, "second": {"m_FileID": 0, "m_PathID": 11}},
            {"first": 114, "second": {"m_FileID": 0, "m_PathID": 12}}]}},
          {"pathID": 11, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10}}},
          {"pathID": 12, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 10},
            "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 1},
            "toggleButtons": [{"m_FileID": 0, "m_PathID": 22}]}},
          {"pathID": 20, "class": "GameObject", "fields": {"m_Name": "Toggle", "m_Component": [
            {"first": 4, "second": {"m_FileID": 0, "m_PathID": 21}},
            {"first": 114, "second": {"m_FileID": 0, "m_PathID": 22}}]}},
          {"pathID": 21, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 20},
            "m_Children": [{"m_FileID": 0, "m_PathID": 31}]}},
          {"pathID": 22, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 20},
            "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": 2},
            "onStateObject": {"m_FileID": 0, "m_PathID": 30}}},
          {"pathID": 30, "class": "GameObject", "fields": {"m_Name": "On", "m_Component": [
            {"first": 4, "second": {"m_FileID": 0, "m_PathID": 31}}]}},
          {"pathID": 31, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 30},
            "m_Father": {"m_FileID": 0, "m_PathID": 21}}}
         ])",
         12, "toggleButtons", 22},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = std::string("level-") + c.field;
        ordered_json text = ordered_json::object();
        text["objects"] = ordered_json::parse(c.objects);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildFileFromText(Manager(), path, text, bytes, error)) << error;

        // The engine's reader gives the field the behaviour it names.
        std::vector<uint8_t*> blocks = {bytes.data()};
        ASSERT_LE(bytes.size(), kMemoryFileBlockSize);
        ASSERT_TRUE(Manager().LoadFileFromMemory(path, blocks.data(), 0, bytes.size()));
        auto* referrer = dynamic_cast<MonoBehaviour*>(DereferenceInstanceID(IDOf(path, c.referrer)));
        ASSERT_NE(referrer, nullptr);
        ASSERT_NE(referrer->GetInstance(), nullptr);
        MonoObject* value = nullptr;
        mono_field_get_value(
            referrer->GetInstance(),
            mono_class_get_field_from_name(mono_object_get_class(referrer->GetInstance()), c.field), &value);
        ASSERT_NE(value, nullptr);
        if (mono_class_get_rank(mono_object_get_class(value)) == 1)
        {
            MonoArray* entries = reinterpret_cast<MonoArray*>(value);
            ASSERT_EQ(mono_array_length(entries), 1u);
            value = mono_array_get(entries, MonoObject*, 0);
        }
        EXPECT_EQ(GetScriptingObjectInstanceID(value), IDOf(path, c.referred));
    }
}

// A script field naming a material whose shader runs only through its fallback: the builder's
// device may run neither, and the player decides at load what runs on its own, so the file
// builds as it does when a renderer names the same material.
TEST_F(ToolBundleTest, AScriptFieldsMaterialWithAFallbackShaderBuilds)
{
    ordered_json level =
        ScriptedLevelText({{"material", {{"m_FileID", 0}, {"m_PathID", 5}}}}, "ScreenSegment");
    level["externals"] = ordered_json::array({"Resources/vorna_builtin_extra"});
    level["objects"].push_back(ordered_json::parse(R"({"pathID": 5, "class": "Material", "fields": {
      "m_Name": "Segment", "m_Shader": {"m_FileID": 1, "m_PathID": 2}}})"));
    ordered_json files = ordered_json::object();
    files["level0"] = level;
    ordered_json shaders = ordered_json::parse(R"({"objects": [
      {"pathID": 1, "class": "Shader", "fields": {"m_Name": "VertexLit",
        "m_Script": {"textFile": "Shaders/VertexLit.shader"}}},
      {"pathID": 2, "class": "Shader", "fields": {"m_Name": "Diffuse",
        "m_Script": {"textFile": "Shaders/Diffuse.shader"},
        "m_Dependencies": [{"m_FileID": 0, "m_PathID": 1}]}}]})");
    files["Resources/vorna_builtin_extra"] = shaders;
    ordered_json bundle = {{"files", files}};
    const std::string bundleText = VORNA_SAMPLE_BUNDLE_TEXT;
    std::string error;
    ASSERT_TRUE(ExpandTextFileFields(bundle, bundleText.substr(0, bundleText.rfind('/')), error)) << error;
    std::vector<BuiltBundleFile> built;
    ASSERT_TRUE(BuildBundleFromText(Manager(), bundle["files"], built, error)) << error;
    ASSERT_EQ(built.size(), 2u);
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), "level0", built[1].bytes, inspected, error)) << error;
    EXPECT_EQ((*FindObjectText(inspected, 4))["fields"]["material"],
              (ordered_json{{"m_FileID", 0}, {"m_PathID", 5}}));

    // A shader text with errors is still refused where a reference reads it.
    bundle["files"]["Resources/vorna_builtin_extra"]["objects"][1]["fields"]["m_Script"] =
        "Shader \"Diffuse\" { SubShader { Pass { Bogus } } }";
    built.clear();
    EXPECT_FALSE(BuildBundleFromText(Manager(), bundle["files"], built, error));
    EXPECT_EQ(error.rfind("level0: ", 0), 0u) << error;
    EXPECT_NE(error.find("Shader 'Diffuse'"), std::string::npos) << error;
}

// A script's material whose shader has no sub-shader the tool's device runs (GLSL programs only):
// the shader's warning is judged while the shader is still loaded, so it blocks nothing and the
// reference is written.
TEST_F(ToolBundleTest, AScriptsMaterialWithAShaderTheToolCannotRunStillBuilds)
{
    ordered_json text =
        ScriptedLevelText({{"trailMaterial", {{"m_FileID", 0}, {"m_PathID", 5}}}}, "GameSceneDirector");
    text["objects"].push_back(
        {{"pathID", 5},
         {"class", "Material"},
         {"fields", {{"m_Name", "Trail"}, {"m_Shader", {{"m_FileID", 0}, {"m_PathID", 6}}}}}});
    text["objects"].push_back(
        {{"pathID", 6},
         {"class", "Shader"},
         {"fields",
          {{"m_Name", "GlslOnly"},
           {"m_Script",
            "Shader \"Test/GlslOnly\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { "
            "Keywords { } \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 "
            "glstate_matrix_mvp;\nvoid main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
            "#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragData[0] = vec4(1.0); }\n#endif\n\" } } "
            "Program \"fp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\" } } } } }"}}}});
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "level0", text, bytes, error)) << error;
    ordered_json inspected;
    ASSERT_TRUE(InspectFileBytes(Manager(), "level0", bytes, inspected, error)) << error;
    const ordered_json* director = FindObjectText(inspected, 4);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ((*director)["fields"]["trailMaterial"], (ordered_json{{"m_FileID", 0}, {"m_PathID", 5}}));
}

// A war world as the world tool writes it: nations under a region, each nation's behaviour naming
// its neighbours' (here those of a binary tree: its parent and two children, so that reads nest
// no deeper than the world tool's nearest neighbours do), so that reading any one of them brings
// in the whole world. Each object is read and let go of a bounded number of times at any size (a
// build that let go of what it read after every object read the world again for each one, and
// took minutes at this size), and every neighbour link is kept.
TEST_F(ToolBundleTest, AWorldOfNationsNamingTheirNeighboursCostsEachObjectABoundedCount)
{
    constexpr int kNations = 4096;
    const auto reference = [](int pathID) { return ordered_json{{"m_FileID", 0}, {"m_PathID", pathID}}; };
    const auto nationObject = [](int nation) { return 10 + 3 * nation; };
    const auto neighboursOf = [](int nation)
    {
        std::vector<int> found;
        if (nation > 0)
            found.push_back((nation - 1) / 2);
        for (int child : {2 * nation + 1, 2 * nation + 2})
            if (child < kNations)
                found.push_back(child);
        return found;
    };
    ordered_json list = ordered_json::array();
    list.push_back({{"pathID", 1},
                    {"class", "MonoScript"},
                    {"fields",
                     {{"m_Name", "SimNation"},
                      {"m_ClassName", "SimNation"},
                      {"m_AssemblyName", "Assembly-CSharp.dll"}}}});
    ordered_json members = ordered_json::array();
    for (int i = 0; i < kNations; ++i)
        members.push_back(reference(nationObject(i) + 1));
    list.push_back({{"pathID", 2},
                    {"class", "GameObject"},
                    {"fields",
                     {{"m_Name", "Region1"},
                      {"m_Component", ordered_json::array({{{"first", 4}, {"second", reference(3)}}})}}}});
    list.push_back({{"pathID", 3},
                    {"class", "Transform"},
                    {"fields", {{"m_GameObject", reference(2)}, {"m_Children", members}}}});
    for (int i = 0; i < kNations; ++i)
    {
        const int object = nationObject(i);
        list.push_back({{"pathID", object},
                        {"class", "GameObject"},
                        {"fields",
                         {{"m_Name", "N" + std::to_string(i)},
                          {"m_Component",
                           ordered_json::array({{{"first", 4}, {"second", reference(object + 1)}},
                                                {{"first", 114}, {"second", reference(object + 2)}}})}}}});
        list.push_back({{"pathID", object + 1},
                        {"class", "Transform"},
                        {"fields", {{"m_GameObject", reference(object)}, {"m_Father", reference(3)}}}});
        ordered_json neighbours = ordered_json::array();
        for (int neighbour : neighboursOf(i))
            neighbours.push_back(reference(nationObject(neighbour) + 2));
        list.push_back({{"pathID", object + 2},
                        {"class", "MonoBehaviour"},
                        {"fields",
                         {{"m_GameObject", reference(object)},
                          {"m_Enabled", 1},
                          {"m_Script", reference(1)},
                          {"index", i},
                          {"neighbours", neighbours}}}});
    }
    const uint64_t erasedBefore = Object::GetIDMapEraseCount();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "world", ordered_json{{"objects", list}}, bytes, error))
        << error;
    // A few for each object, whatever the size: the objects of the file loaded in the layout and
    // rewrite passes, and the behaviours made for their scripts' layouts.
    const uint64_t erased = Object::GetIDMapEraseCount() - erasedBefore;
    EXPECT_LE(erased, 4 * list.size()) << erased << " objects let go of for " << list.size();

    std::vector<uint8_t*> blocks;
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    ASSERT_TRUE(Manager().LoadFileFromMemory("world", blocks.data(), 0, bytes.size()));
    for (int i : {0, kNations / 2, kNations - 1})
    {
        SCOPED_TRACE("nation " + std::to_string(i));
        auto* nation =
            dynamic_cast<MonoBehaviour*>(DereferenceInstanceID(IDOf("world", nationObject(i) + 2)));
        ASSERT_NE(nation, nullptr);
        ASSERT_NE(nation->GetInstance(), nullptr);
        MonoArray* found = nullptr;
        mono_field_get_value(
            nation->GetInstance(),
            mono_class_get_field_from_name(mono_object_get_class(nation->GetInstance()), "neighbours"),
            &found);
        ASSERT_NE(found, nullptr);
        const std::vector<int> expected = neighboursOf(i);
        ASSERT_EQ(mono_array_length(found), expected.size());
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(GetScriptingObjectInstanceID(mono_array_get(found, MonoObject*, k)),
                      IDOf("world", nationObject(expected[k]) + 2));
    }
}

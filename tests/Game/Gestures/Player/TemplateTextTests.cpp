// The gesture-template writer on small bundle texts: a template text becomes a template asset
// with its points finished; a bad text or marker stops it with a message naming the problem.
#include "tests/Support/ProgramTestSupport.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The marker's name picks the template file, corner.json, while its pathID and script numbers must
// turn up in the written asset, as path ID 300 and script path ID 48.
const char* const kBundle =
    R"({"files": {"mainData": {"objects": ["@gesture-template:name=corner,pathID=300,script=48"]}}})";

// The template is saved as corner.json whatever name the marker in the bundle asks for, so a row
// can ask for another name to get a missing file. The result goes to out.json in the same folder,
// and the caller's TempFolder has to outlive any reading of it.
ProcessResult Write(const TempFolder& folder, const std::string& templateText,
                    const std::string& bundle = kBundle)
{
    folder.WriteFile("Templates/corner.json", templateText);
    folder.WriteFile("bundle.json", bundle);
    return RunProgram(VORNA_PYTHON, {VORNA_GESTURE_TEMPLATES_SCRIPT, folder.Join("bundle.json"),
                                     "--templates", folder.Join("Templates"), "-o", folder.Join("out.json")});
}

// Dropping spaces and line ends lets the tests search for whole JSON fragments however the writer
// indents them. Spaces inside string values go too, so expected texts must hold none. A file that
// can't be opened gives an empty string, in which no fragment is found.
std::string Squeezed(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    std::string squeezed;
    for (char c : text.str())
    {
        if (c != ' ' && c != '\n')
            squeezed += c;
    }
    return squeezed;
}
} // namespace

TEST(GestureTemplateText, ATemplateBecomesAnAssetWithItsPointsFinished)
{
    TempFolder folder;
    const ProcessResult run =
        Write(folder, R"({"name": "corner", "points": [[0, 0, 0], [0, 2, 0], [5, 2, 1]]})");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string out = Squeezed(folder.Join("out.json"));
    EXPECT_NE(out.find(R"("pathID":300,"class":"MonoBehaviour")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("m_Script":{"m_FileID":0,"m_PathID":48},"m_Name":"corner")"), std::string::npos)
        << out;
    // Stroke ids are kept as written, gaps included: 0, 0, 5 stays so, and the stroke count below
    // is 2 because two different ids occur.
    EXPECT_NE(out.find(R"("StrokeIds":[0,0,5])"), std::string::npos) << out;
    // The points (0,0), (2,0), (2,1) span a box of 2 by 1. Dividing by the longer side, 2, gives 1
    // by 0.5, and moving the box's centre (0.5, 0.25) to the origin gives these positions. The
    // centre is the box's, not the mean of the points, whose x would be 0.67 before the move.
    EXPECT_NE(out.find(R"("Positions":[{"x":-0.5,"y":-0.25},{"x":0.5,"y":-0.25},{"x":0.5,"y":0.25}])"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(R"("strokeCount":2,"size":{"x":1.0,"y":0.5})"), std::string::npos) << out;
}

TEST(GestureTemplateText, BadTextsAndMarkersAreRefusedWithTheirReason)
{
    struct Row
    {
        const char* name;
        const char* templateText;
        const char* bundle;
        // A part of the expected output, not the whole message. Points are counted from 0, so
        // "point 1" is the second in its list.
        const char* message;
    };
    const Row rows[] = {
        {"not JSON", "points", kBundle, "corner.json"},
        {"no points", R"({"name": "corner"})", kBundle, "no \"points\" list"},
        {"empty points", R"({"points": []})", kBundle, "no \"points\" list"},
        {"a short point", R"({"points": [[0, 1, 2], [0, 1]]})", kBundle, "point 1 is not"},
        {"a fractional stroke id", R"({"points": [[0.5, 1, 2], [0, 3, 4]]})", kBundle, "point 0 is not"},
        {"no extent", R"({"points": [[0, 1, 1], [0, 1, 1]]})", kBundle, "no extent"},
        {"a marker without a path ID", R"({"points": [[0, 0, 0], [0, 1, 1]]})",
         R"({"files": {"mainData": {"objects": ["@gesture-template:name=corner,script=48"]}}})", "is not"},
        {"no marker", R"({"points": [[0, 0, 0], [0, 1, 1]]})", R"({"files": {"mainData": {"objects": []}}})",
         "no \"@gesture-template:"},
        {"a missing template", R"({"points": [[0, 0, 0], [0, 1, 1]]})",
         R"({"files": {"mainData": {"objects": ["@gesture-template:name=gone,pathID=1,script=2"]}}})",
         "gone.json"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const ProcessResult run = Write(folder, row.templateText, row.bundle);
        // Python also ends with status 1 on an uncaught exception, so the status alone doesn't
        // prove a deliberate refusal; the message and the absence of a traceback do.
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Traceback"), std::string::npos) << run.output;
    }
}

// vorna-terrain's options: a value that is no number, not whole, not finite or out of its range
// is refused naming the option, with the usage and status 2, before any terrain is made.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs the built program once per bad option and checks its exit status and output, so parsing,
// message and usage are tested together as a user meets them. The options are tried under two
// commands, "heights" and "forest", and a final good run shows that valid values still get
// through.
TEST(TerrainToolArguments, BadValuesAreRefusedNamingTheOption)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Limits are tried just outside as well as far off: 4294967296 is one more than an unsigned
    // 32-bit seed can hold. A bad "--scale" part is named alone, so "1,nan,1" reports nan, but a
    // wrong number of parts reports the whole text. An empty value leaves nothing between the
    // option and the colon.
    const Case cases[] = {
        {{"--levels", "abc"}, "vorna-terrain: --levels abc: a whole number of 0 to 10"},
        {{"--levels", "NaN"}, "vorna-terrain: --levels NaN: a whole number of 0 to 10"},
        {{"--levels", "99999999999"}, "vorna-terrain: --levels 99999999999: a whole number of 0 to 10"},
        {{"--levels", "-1"}, "vorna-terrain: --levels -1: a whole number of 0 to 10"},
        {{"--levels", "1.5"}, "vorna-terrain: --levels 1.5: a whole number of 0 to 10"},
        {{"--levels", ""}, "vorna-terrain: --levels : a whole number of 0 to 10"},
        {{"--seed", "-1"}, "vorna-terrain: --seed -1: a whole number of 0 to 4294967295"},
        {{"--seed", "4294967296"}, "vorna-terrain: --seed 4294967296: a whole number of 0 to 4294967295"},
        {{"--step", "0"}, "vorna-terrain: --step 0: a whole number of 1 to 1048576"},
        {{"--scale", "0,1,1"}, "vorna-terrain: --scale 0: a number of 0.001 to 1e+06"},
        {{"--scale", "1,nan,1"}, "vorna-terrain: --scale nan: a number of 0.001 to 1e+06"},
        {{"--scale", "1,1,1e40"}, "vorna-terrain: --scale 1e40: a number of 0.001 to 1e+06"},
        {{"--scale", "1,2"}, "vorna-terrain: --scale 1,2: three numbers X,Y,Z"},
        {{"--bogus", "1"}, "vorna-terrain: unknown option --bogus"},
    };
    for (const Case& row : cases)
    {
        // Adds the expected message to any failure in this pass, which tells the rows apart.
        SCOPED_TRACE(row.message);
        std::vector<std::string> arguments = {"heights"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const ProcessResult run = RunProgram(VORNA_TERRAIN_TOOL, arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        // The added newline means the message must end there, with nothing after the allowed
        // range.
        EXPECT_NE(run.output.find(std::string(row.message) + "\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: vorna-terrain"), std::string::npos) << run.output;
    }
    // These options are tried under the "forest" command, with the same refusal and status
    // expected.
    const Case flightCases[] = {
        {{"--frames", "0"}, "vorna-terrain: --frames 0: a whole number of 1 to 100000"},
        {{"--pixel-error", "inf"}, "vorna-terrain: --pixel-error inf: a number of 0 to 1e+06"},
        {{"--pixel-error", "-1"}, "vorna-terrain: --pixel-error -1: a number of 0 to 1e+06"},
        {{"--trees", "1e9"}, "vorna-terrain: --trees 1e9: a whole number of 0 to 1000000"},
    };
    for (const Case& row : flightCases)
    {
        SCOPED_TRACE(row.message);
        std::vector<std::string> arguments = {"forest"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const ProcessResult run = RunProgram(VORNA_TERRAIN_TOOL, arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
    }

    // Zero is the lowest level allowed and must be accepted, so the lower limit is tested from
    // both sides: -1 is refused above. It also shows that status 2 is not simply what "heights"
    // returns for any options.
    const ProcessResult good = RunProgram(VORNA_TERRAIN_TOOL, {"heights", "--levels", "0", "--step", "8"});
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_FALSE(good.output.empty());
}

/*
 * Feeds short texts to the Shadeline scanner and compares the outcome as plain strings, so an
 * expectation reads like the token stream itself. ScanToText renders names and values and can hand
 * back the messages, while ScanLines renders line numbers. The first three tests run tables of
 * rows through these helpers for tokens, line counts and messages. The last one pins scanner
 * states that carry over from one construct into the next. A helper call scans with its own
 * ShaderErrors, so messages of one row do not mix with those of another.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/ShadelineParser.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The token stream as "NAME" or "NAME=value", space-separated, without the final $end.
std::string ScanToText(const std::string& text, ShaderErrors* errorsOut = nullptr)
{
    // The scan needs a collector even when the caller passes none, so messages go to a local one
    // first and are copied out at the end.
    ShaderErrors errors;
    std::vector<Shadeline::ShadelineToken> tokens =
        Shadeline::ScanShadelineTokens(text.data(), text.size(), errors);
    std::string out;
    for (const Shadeline::ShadelineToken& token : tokens)
    {
        // Code 0 marks the end token. Stopping here keeps $end out of the text, so an input
        // without tokens gives an empty string, as the row "nested comment left open" expects.
        if (token.code == 0)
            break;
        // A separator goes in only once something has been written, and "=" only when the token
        // has a value: ZTest LEqual becomes "ZTEST COMPARE_FUNCTION=4". No quotes are added here;
        // those around string and identifier values in the expectations are part of the token's
        // value.
        out += (out.empty() ? "" : " ") + token.name + (token.value.empty() ? "" : "=" + token.value);
    }
    // Assignment replaces what the caller's object held before; messages of several scans do not
    // add up.
    if (errorsOut)
        *errorsOut = errors;
    return out;
}

// The line each token ended on, space-separated (the final $end included).
std::string ScanLines(const std::string& text)
{
    ShaderErrors errors;
    std::string out;
    for (const Shadeline::ShadelineToken& token :
         Shadeline::ScanShadelineTokens(text.data(), text.size(), errors))
        out += (out.empty() ? "" : " ") + std::to_string(token.line);
    return out;
}
} // namespace

TEST(ShadelineScanner, TokensOfTheLanguageCorners)
{
    struct Row
    {
        const char* name;
        // A std::string and not a char pointer, because one row holds a zero byte. Its length is
        // given as 14 (9 for SubShader, 1 for the zero, 4 for Pass); a char pointer would end at
        // the zero by itself and the scanner would never see what follows.
        std::string text;
        const char* tokens;
    };
    // Many rows begin with a keyword just to bring the scanner into a state: LEqual is
    // COMPARE_FUNCTION=4 after ZTest but an identifier alone, so the lead-in must stay. Mask
    // values are sums of channel bits: A is 1 and GA is 5, which makes G 4, and RGB is 15 - 1 =
    // 14. Attribute channels count up from ATTR0 = 13, so ATTR15 is 13 + 15 = 28, and ATTR16 falls
    // back to an identifier.
    const Row rows[] = {
        {"keywords ignore case", "SUBSHADER SubShader subshader", "SUBSHADER SUBSHADER SUBSHADER"},
        {"a longer identifier beats the keyword", "SubShaders PassES",
         "IDENTIFIER=\"SubShaders\" IDENTIFIER=\"PassES\""},
        {"#LINE followed by a digit is an identifier", "#LINE5", "IDENTIFIER=\"#LINE5\""},
        {"bracketed name", "[_MainTex]", "BRACKET_NAME=\"_MainTex\""},
        {"bracketed name with a number list", "[_Color (1,1,1)]", "BRACKET_NAME=\"_Color (1,1,1)\""},
        {"a bracket before a digit stands alone", "[5]", "'[' NUMBER=5 ']'"},
        {"number forms", "-0.5 .5 -.5 5.", "NUMBER=-0.5 NUMBER=0.5 NUMBER=-0.5 NUMBER=5"},
        {"no exponents", "1e5", "NUMBER=1 IDENTIFIER=\"e5\""},
        {"a lone minus and dot", "- .", "'-' '.'"},
        {"compare function after ZTest", "ZTest LEqual", "ZTEST COMPARE_FUNCTION=4"},
        {"compare names are identifiers elsewhere", "LEqual", "IDENTIFIER=\"LEqual\""},
        {"the value state stays after On", "ZTest On Less", "ZTEST ON COMPARE_FUNCTION=2"},
        {"stencil pass and a pass after the block", "Stencil { Pass Replace } Pass",
         "STENCIL '{' STENCIL_PASS STENCIL_OPERATION=2 '}' PASS"},
        {"colour masks", "ColorMask RGB ColorMask 0 ColorMask A ColorMask ga",
         "COLORMASK COLOR_MASK=14 COLORMASK COLOR_MASK=0 COLORMASK COLOR_MASK=1 COLORMASK COLOR_MASK=5"},
        {"a word is no mask", "ColorMask ALPHA", "COLORMASK IDENTIFIER=\"ALPHA\""},
        {"bind channels", "Bind \"texcoord\", TEXCOORD1", "BIND STRING=\"texcoord\" ',' CHANNEL=6"},
        {"colour is a channel after Bind", "Bind \"Color\", color", "BIND STRING=\"Color\" ',' CHANNEL=2"},
        {"high attributes", "Bind \"a\" ATTR15 Bind \"b\" ATTR16",
         "BIND STRING=\"a\" CHANNEL=28 BIND STRING=\"b\" IDENTIFIER=\"ATTR16\""},
        {"fog modes", "Fog { Mode Exp2 Mode Exp Mode Global }",
         "FOG '{' MODE FOG_MODE=3 MODE FOG_MODE=2 MODE FOG_MODE=-1 '}'"},
        {"fog words are identifiers outside", "Linear", "IDENTIFIER=\"Linear\""},
        {"combiner sources and their alpha forms",
         "SetTexture [_A] { combine previous alpha * texture alpha }",
         "SETTEXTURE BRACKET_NAME=\"_A\" '{' COMBINE COMBINER_SOURCE=4 '*' COMBINER_SOURCE=5 '}'"},
        {"one in a texture block", "SetTexture [_A] { combine one - texture }",
         "SETTEXTURE BRACKET_NAME=\"_A\" '{' COMBINE STAGE_ONE '-' COMBINER_SOURCE=1 '}'"},
        {"texture dimensions", "2D 3D Cube Rect Any",
         "TEXTURE_DIMENSION=2 TEXTURE_DIMENSION=3 TEXTURE_DIMENSION=4 TEXTURE_DIMENSION=2 "
         "TEXTURE_DIMENSION=5"},
        {"texgen modes", "SetTexture [_A] { TexGen CubeReflect }",
         "SETTEXTURE BRACKET_NAME=\"_A\" '{' TEXGEN TEXGEN_MODE=4 '}'"},
        {"blend factors and operations",
         "Blend OneMinusConstantAlpha ConstantColor BlendOp LogicalOrInverted",
         "BLEND BLEND_FACTOR=0 BLEND_FACTOR=1 BLENDOP BLEND_OPERATION=20"},
        {"colour material skips everything but its modes", "ColorMaterial foo\n{ bar AmbientAndDiffuse x",
         "COLORMATERIAL COLOR_MATERIAL_MODE=2 IDENTIFIER=\"x\""},
        {"nested block comments", "/* a /* b */ c */ X", "IDENTIFIER=\"X\""},
        {"line comments", "A // B\nC", "IDENTIFIER=\"A\" IDENTIFIER=\"C\""},
        {"a string keeps its text", "\"Main Color\"", "STRING=\"Main Color\""},
        {"an unclosed quote stands alone", "\"open", "'\"' IDENTIFIER=\"open\""},
        {"a zero byte ends the input", std::string("SubShader\0Pass", 14), "SUBSHADER"},
        {"true and false are on and off", "True False", "ON OFF"},
    };
    for (const Row& row : rows)
    {
        // Adds the row's name to a failure message. The check below is an EXPECT, so one bad row
        // does not hide the results of the rows after it.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ScanToText(row.text), row.tokens);
    }
}

TEST(ShadelineScanner, LineCounting)
{
    struct Row
    {
        const char* name;
        const char* text;
        const char* lines;
    };
    const Row rows[] = {
        {"every line-break form counts once", "A\r\nB\n\rC\rD\nE", "1 2 3 4 5 5"},
        {"line feeds inside a string", "\"a\nb\" X", "2 2 2"},
        {"#LINE sets the next line", "#LINE 40\nX", "40 40"},
        {"blanks between the digits", "#LINE 4 2\nX", "42 42"},
        {"a carriage-return line end counts the line feed after it", "#LINE 40\r\nX", "41 41"},
        {"a warning's line end is not counted", "#WARNING hello\nX", "1 1"},
        {"line breaks in colour material mode are skipped uncounted", "ColorMaterial\n\nEmission X",
         "1 1 1 1"},
        {"lines in block comments", "/* a\nb\r\nc */ X", "3 3"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A missing or extra token fails here too, since it changes how many numbers are in the
        // list.
        EXPECT_EQ(ScanLines(row.text), row.lines);
    }
}

TEST(ShadelineScanner, DirectiveAndCommentMessages)
{
    struct Row
    {
        const char* name;
        const char* text;
        const char* tokens;
        // The complete message, compared exactly. Text taken from a #WARNING or #ERROR directive
        // arrives without the "Parse error:" prefix that the scanner's own messages carry.
        const char* message;
        int line;
        // True only for a properly ended #WARNING. One that lacks its text is reported as an
        // error, and the A on the line after it yields no token.
        bool warning;
    };
    const Row rows[] = {
        {"unclosed comment", "A /* B", "IDENTIFIER=\"A\"",
         "Parse error: Block comment not closed (EOF in comment)", 1, false},
        // The character after an inner "*/" is read unexamined, so this line feed is not counted.
        {"nested comment left open", "/* a /* b */\n", "",
         "Parse error: Block comment not closed (EOF in comment)", 1, false},
        {"#LINE at the end", "A #LINE 12", "IDENTIFIER=\"A\"", "Parse error: EOF in #LINE directive", 1,
         false},
        {"#warning without text", "#WARNING\nA", "", "Parse error: #warning not terminated", 1, false},
        {"#error without a line end", "#ERROR boom", "", "Parse error: #error not terminated", 1, false},
        {"a warning goes on", "#WARNING careful\nA", "IDENTIFIER=\"A\"", "careful", 1, true},
        {"an error goes on too", "B\n#ERROR bad thing\nA", "IDENTIFIER=\"B\" IDENTIFIER=\"A\"", "bad thing",
         2, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ShaderErrors errors;
        EXPECT_EQ(ScanToText(row.text, &errors), row.tokens);
        const std::vector<ShaderError> entries = errors.GetEntries();
        // An ASSERT, because the lines below read entries[0], which an empty list does not have. A
        // failure leaves the whole test, so later rows are not run.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].message, row.message);
        EXPECT_EQ(entries[0].line, row.line);
        EXPECT_EQ(entries[0].warning, row.warning);
    }
}

// Two scanner behaviours that make valid-looking texts fail; kept because shader texts rely on
// the states exactly as they are.
TEST(ShadelineScanner, StatesThatOutliveTheirConstruct)
{
    // A texture default without an option block leaves the texture-block state on, where the
    // next property's type is no keyword.
    EXPECT_EQ(ScanToText("_MainTex (\"x\", 2D) = \"white\" _Color (\"c\", Color)"),
              "IDENTIFIER=\"_MainTex\" '(' STRING=\"x\" ',' TEXTURE_DIMENSION=2 ')' '=' STRING=\"white\" "
              "IDENTIFIER=\"_Color\" '(' STRING=\"c\" ',' IDENTIFIER=\"Color\" ')'");
    // The same text with "{}" after the default. The closing brace ends the texture-block state,
    // so the type in the second property is the keyword COLOR again and not an identifier.
    EXPECT_EQ(
        ScanToText("_MainTex (\"x\", 2D) = \"white\" {} _Color (\"c\", Color)"),
        "IDENTIFIER=\"_MainTex\" '(' STRING=\"x\" ',' TEXTURE_DIMENSION=2 ')' '=' STRING=\"white\" '{' '}' "
        "IDENTIFIER=\"_Color\" '(' STRING=\"c\" ',' COLOR ')'");
    // Inside a sub-program a Bind line after a SetTexture line stays in the texture block.
    EXPECT_EQ(
        ScanToText("Bind \"vertex\" ATTR0 SetTexture 0 [_A] 2D Bind \"normal\" ATTR1"),
        "BIND STRING=\"vertex\" CHANNEL=13 SETTEXTURE NUMBER=0 BRACKET_NAME=\"_A\" TEXTURE_DIMENSION=2 BIND "
        "STRING=\"normal\" IDENTIFIER=\"ATTR1\"");
}

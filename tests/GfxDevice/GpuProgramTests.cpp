/*
 * Checks how program texts are sorted by their leading marker, which renderers accept each kind,
 * and what is reported for texts that cannot be used. The first test calls the classification
 * functions directly. The second goes through CreateGpuProgram on the null device, where problems
 * show up either in the output's error list or on the console.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <gtest/gtest.h>

// The null renderer takes every row, while the GLES renderers take only their own kinds and the
// unknown ones. GLES 3 also accepts plain GLES texts, but GLES 2 does not accept GLES 3 texts.
TEST(GpuProgram, TextsAreUsableByTheirPrefix)
{
    struct Row
    {
        const char* text;
        GpuProgramSourceKind kind;
        bool onNull, onGLES2, onGLES2Alternate, onGLES3;
    };
    // "!!GLES" is also the start of "!!GLES3", so the longer marker has to be tested first. The
    // ARB marker counts even behind a "3.0-" prefix. Empty and unknown texts are usable
    // everywhere; they are reported when a program is created.
    const Row rows[] = {
        {"!!GLES3#version 300 es", kGpuProgramSourceGLES3, true, false, false, true},
        {"!!GLES#ifdef VERTEX", kGpuProgramSourceGLES, true, true, true, true},
        {"!!GLSL void main(){}", kGpuProgramSourceDesktopGL, true, false, false, false},
        {"3.0-!!ARBfp1.0 MOV", kGpuProgramSourceDesktopGL, true, false, false, false},
        {"!!ARBvp1.0", kGpuProgramSourceDesktopGL, true, false, false, false},
        {"vs_2_0 dcl", kGpuProgramSourceOtherAPI, true, false, false, false},
        {"sce_gs", kGpuProgramSourceOtherAPI, true, false, false, false},
        {"agal_ps", kGpuProgramSourceOtherAPI, true, false, false, false},
        {"!!ATIfs1.0", kGpuProgramSourceRetiredATI, true, false, false, false},
        {"something else", kGpuProgramSourceUnknown, true, true, true, true},
        {"", kGpuProgramSourceUnknown, true, true, true, true},
    };
    // Lives across the whole loop, so the message logged for the ATI row can be searched for
    // afterwards.
    LogCapture capture;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ClassifyGpuProgramSource(row.text), row.kind);
        EXPECT_EQ(IsGpuProgramSourceUsable(row.text, kGfxRendererNull), row.onNull);
        EXPECT_EQ(IsGpuProgramSourceUsable(row.text, kGfxRendererOpenGLES20), row.onGLES2);
        EXPECT_EQ(IsGpuProgramSourceUsable(row.text, kGfxRendererOpenGLES20Alternate), row.onGLES2Alternate);
        EXPECT_EQ(IsGpuProgramSourceUsable(row.text, kGfxRendererOpenGLES30), row.onGLES3);
    }
    EXPECT_NE(capture.ConsoleText().find("@TODO: found ATIfs1.0 shader; those are not supported anymore\n"),
              std::string::npos);
    // The kind decides how much is cut off: 7 characters for GLES3, 6 for GLES.
    EXPECT_EQ(GetGpuProgramSourceBody("!!GLES3abc", kGpuProgramSourceGLES3), "abc");
    EXPECT_EQ(GetGpuProgramSourceBody("!!GLESabc", kGpuProgramSourceGLES), "abc");
}

TEST(GpuProgram, UnrecognisedTextsAreReported)
{
    struct Row
    {
        const char* text;
        const char* error;   // in the output's list, or null
        const char* console; // printed, or null
    };
    // An unknown text is quoted up to 10 characters, so "twelve chars" becomes "twelve cha". The
    // dots follow even when nothing was cut, as with "short". "!!error" goes to the console only
    // and leaves the error list unset.
    const Row rows[] = {
        {"", "Empty program string", nullptr},
        {"twelve chars", "Unrecognized program string: twelve cha ...", nullptr},
        {"short", "Unrecognized program string: short ...", nullptr},
        {"!!error", nullptr, "Shader had programs with errors, disabling subshader\n"},
        {"!!GLES void main(){}", nullptr, nullptr},
        {"ps_3_0", nullptr, nullptr},
    };
    GfxDeviceNull device;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        LogCapture capture;
        CreateGpuProgramOutput output;
        // The null device returns no program for any row, so the result alone cannot tell a good
        // text from a bad one.
        EXPECT_EQ(device.CreateGpuProgram(row.text, output), nullptr);
        if (row.error)
        {
            ASSERT_NE(output.GetErrors(), nullptr);
            ASSERT_EQ(output.GetErrors()->GetEntries().size(), 1u);
            EXPECT_EQ(output.GetErrors()->GetEntries()[0].message, row.error);
            // -1 marks an error that belongs to no source line.
            EXPECT_EQ(output.GetErrors()->GetEntries()[0].line, -1);
        }
        else
        {
            EXPECT_EQ(output.GetErrors(), nullptr);
        }
        EXPECT_EQ(capture.ConsoleText(), row.console ? row.console : "");
    }
}

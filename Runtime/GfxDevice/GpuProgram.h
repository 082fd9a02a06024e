#pragma once

// Device program objects and the recognition of program texts. A shader pass carries program
// texts for many graphics APIs, each starting with a prefix that names its kind; the device runs
// only the kinds it knows (IsGpuProgramSourceUsable) and makes a program object for such a text
// (GfxDevice::CreateGpuProgram).

#include <string>

class GpuProgramParamSet;
class ShaderErrors;
class VertexChannelBindings;

class GpuProgram
{
  public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    virtual void ReservedProgramHook(int) = 0;
    virtual bool IsSupported() const { return !m_NotSupported; }
    // The program cannot run on this device (it binds more textures than the device has units).
    void SetNotSupported() { m_NotSupported = true; }

    int GetProgramType() const { return m_ProgramType; }

  protected:
    int m_ProgramType = -1; // the concrete class sets it (GLSL programs: 6)
    bool m_NotSupported = false;
    bool m_ReservedFlag = false;
    int m_ReservedWord = 0;
};

// Base of the OpenGL programs: the text and one program word per fog mode.
class GpuProgramGL : public GpuProgram
{
  public:
    const std::string& GetSourceCode() const { return m_SourceCode; }
    unsigned GetProgramWord(int fogMode) const { return m_Programs[fogMode]; }

  protected:
    std::string m_SourceCode;
    unsigned m_Programs[4] = {};
};

enum GpuProgramSourceKind : int
{
    kGpuProgramSourceUnknown = 0,
    kGpuProgramSourceDesktopGL,
    kGpuProgramSourceGLES3,
    kGpuProgramSourceGLES,
    kGpuProgramSourceRetiredATI,
    kGpuProgramSourceOtherAPI,
};

// The kind by the text's prefix.
GpuProgramSourceKind ClassifyGpuProgramSource(const std::string& source);
// Whether a device of this renderer kind can run the text (kind 4 runs everything). A retired
// fragment-shader text prints its message.
bool IsGpuProgramSourceUsable(const std::string& source, int renderer);
// The text after the prefix of a GLSL ES text ("!!GLES3" 7 characters, "!!GLES" 6).
std::string GetGpuProgramSourceBody(const std::string& source, GpuProgramSourceKind kind);

// What CreateGpuProgram fills; owned by the caller, which frees what it did not take over.
class CreateGpuProgramOutput
{
  public:
    CreateGpuProgramOutput() = default;
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    GpuProgramParamSet& GetOrCreateParams();
    VertexChannelBindings& GetOrCreateChannelBindings();
    ShaderErrors& GetOrCreateErrors();
    GpuProgramParamSet* GetParams() const { return m_Params; }
    VertexChannelBindings* GetChannelBindings() const { return m_ChannelBindings; }
    ShaderErrors* GetErrors() const { return m_Errors; }

    int programType = 0;
    // The program wants one parameter set per fog mode.
    bool perFogModeParamsEnabled = false;

  private:
    GpuProgramParamSet* m_Params = nullptr;
    ShaderErrors* m_Errors = nullptr;
    VertexChannelBindings* m_ChannelBindings = nullptr;
};

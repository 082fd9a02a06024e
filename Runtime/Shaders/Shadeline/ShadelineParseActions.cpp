/*
 * Carries out the grammar's rules: each function takes the raw symbol values of one rule and
 * writes them into the shared parse context, the top state record or a heap object that a later
 * rule consumes. The result is built from the inside out: programs wait in the context's slots
 * until a pass collects them, passes wait in a list until a sub-shader takes it, and sub-shaders
 * end up in the shader. Values travel between rules as raw pointers, so the function that consumes
 * one also frees it. The parse entry must have set the context's shader and pushed a root record
 * first.
 */
#include "Runtime/Shaders/Shadeline/ShadelineParseActions.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxStateValues.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/Shadeline/ShadelineParseContext.h"
#include "Runtime/Shaders/ShadelineParser.h"

#include <cstring>
#include <memory>

void* ShadelineParserAllocate(size_t size)
{
    // The label has to match the one in ShadelineParserFree, because blocks are released by label.
    return AllocateWithLabel(size, 16, MemoryLabel::Shader);
}

void ShadelineParserFree(void* pointer)
{
    if (pointer)
        FreeWithLabel(pointer, MemoryLabel::Shader);
}

namespace Shadeline
{
namespace ParseActions
{
namespace
{
// A null list stands for a property without attributes and gives an empty vector. Otherwise the
// strings are moved out and the emptied container is deleted on return.
std::vector<std::string> TakeAttributes(std::vector<std::string>* attributes)
{
    std::unique_ptr<std::vector<std::string>> owned(attributes);
    return owned ? std::move(*owned) : std::vector<std::string>();
}

void AddParseError(const std::string& message)
{
    // Without an error list the message is dropped. The line is where the scanner stands now,
    // which can lie after the construct at fault when the parser has already read a lookahead
    // token.
    if (ShaderErrors* errors = GetParseContext().errors)
        errors->AddError(message, LineNumber, false, false);
}
} // namespace

void SetShaderName(const char* text)
{
    // The name goes to two places: the parse result, which is deleted when the parse fails, and
    // the storage that outlives the parse.
    ParseContext& context = GetParseContext();
    if (context.shader)
        context.shader->name = text;
    GetCurrentShaderNameStorage() = text;
}

void TakeProperties(ParserShader::PropertyList* list)
{
    ParseContext& context = GetParseContext();
    if (list && context.shader)
    {
        context.shader->properties = std::move(*list);
        // A moved-from container is valid but not guaranteed to be empty, and the grammar still
        // holds this list, so it is cleared explicitly.
        list->clear();
    }
}

void AddSubShader(ParserSubShader* subShader)
{
    // Stores the pointer itself, so the caller must not delete the sub-shader afterwards.
    GetParseContext().shader->subShaders.push_back(subShader);
}

// Must run before the sub-shader's scope is popped, since tags and LOD are read from the top
// record. Only the vector container is deleted; the pass pointers move into the sub-shader. The
// list must not be null.
ParserSubShader* MakeSubShader(std::vector<ParserBasePass*>* passes)
{
    std::unique_ptr<std::vector<ParserBasePass*>> owned(passes);
    ParserSubShader* subShader = new ParserSubShader();
    subShader->passes = std::move(*owned);
    subShader->tags = TopState().tags;
    subShader->lod = TopState().lod;
    return subShader;
}

// For a pass list that does not reach MakeSubShader. The vector holds raw pointers, so deleting it
// alone would leak the passes. Null is accepted.
void DeletePassList(std::vector<ParserBasePass*>* passes)
{
    if (!passes)
        return;
    for (ParserBasePass* pass : *passes)
        delete pass;
    delete passes;
}

void SetFallback(char* text)
{
    GetParseContext().shader->fallback = TakeTokenText(text);
}

void SetFallbackOff()
{
    // A flag separate from the name: a fallback name that was set earlier stays stored beside it.
    GetParseContext().shader->fallbackOff = 1;
}

void AddDependency(char* dependencyName, char* shaderName)
{
    std::string first = TakeTokenText(dependencyName);
    std::string second = TakeTokenText(shaderName);
    GetParseContext().shader->dependencies.emplace_back(std::move(first), std::move(second));
}

void SetCustomEditor(char* text)
{
    GetParseContext().shader->customEditor = TakeTokenText(text);
}

ParserBasePass* MakeNormalPass(std::vector<ParserTextureStage>* stages)
{
    std::unique_ptr<std::vector<ParserTextureStage>> owned(stages);
    ParserPass* pass = new ParserPass(TopState());
    ParseContext& context = GetParseContext();
    for (int slot = 0; slot < kShaderTypeCount; ++slot)
    {
        pass->programs[slot] = context.programSlots[slot];
        // Emptying the slot completes the hand-over. Otherwise the next pass would receive the
        // same program, and ClearProgramSlots would delete one that a pass still points to.
        context.programSlots[slot] = nullptr;
    }
    pass->textureStages = std::move(*owned);
    return pass;
}

void MergeTags(ShaderTagMap& tags, ShaderTagMap* block)
{
    std::unique_ptr<ShaderTagMap> owned(block);
    // Earlier values win here, unlike in SetTag. With 5=1 in tags and 5=2, 6=3 in the block, the
    // result is 5=1, 6=3.
    tags.insert(owned->begin(), owned->end());
}

void SetTag(ShaderTagMap& tags, char* key, char* value)
{
    // Both IDs are looked up while the token texts are still allocated; the texts are freed only
    // afterwards.
    const int keyID = ShaderTagFromName(key);
    const int valueID = ShaderTagFromName(value);
    FreeTokenText(key);
    FreeTokenText(value);
    tags[keyID] = valueID;
}

std::string UpperCaseText(char* text)
{
    return ToUpper(TakeTokenText(text));
}

void AddVectorProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                       char* description, int kind, const ShadelineVector4& values)
{
    std::vector<std::string> texts = TakeAttributes(attributes);
    std::string propertyName = TakeTokenText(name);
    ParserShader::AddProperty(list, propertyName, TakeTokenText(description), texts, kind, values.v);
}

void AddFloatProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                      char* description, float value)
{
    std::vector<std::string> texts = TakeAttributes(attributes);
    std::string propertyName = TakeTokenText(name);
    // The argument list selects the AddProperty overload: a single float declares a plain number,
    // while AddRangeProperty passes three, in the order default, minimum, maximum.
    ParserShader::AddProperty(list, propertyName, TakeTokenText(description), texts, value);
}

void AddRangeProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                      char* description, float defaultValue, float minimum, float maximum)
{
    std::vector<std::string> texts = TakeAttributes(attributes);
    std::string propertyName = TakeTokenText(name);
    ParserShader::AddProperty(list, propertyName, TakeTokenText(description), texts, defaultValue, minimum,
                              maximum);
}

void AddTextureProperty(ParserShader::PropertyList& list, std::vector<std::string>* attributes, char* name,
                        char* description, int dimension, char* defaultTexture, TextureOptions* options)
{
    std::unique_ptr<TextureOptions> owned(options);
    // Works on a copy of the options block, or on defaults when there is none. The texture name
    // and dimension are written after the copy, so they replace whatever the block held in those
    // two fields.
    TextureOptions textureOptions = owned ? *owned : TextureOptions();
    textureOptions.defaultTextureName = TakeTokenText(defaultTexture);
    textureOptions.dimension = dimension;
    std::vector<std::string> texts = TakeAttributes(attributes);
    std::string propertyName = TakeTokenText(name);
    ParserShader::AddProperty(list, propertyName, TakeTokenText(description), texts, textureOptions);
}

int NumberToInt(float number)
{
    // For example 2.9 gives 2 and -2.9 gives -2.
    return TruncateStateValueToInt(number);
}

// The block's record began as a copy of the enclosing one, so fields the block did not set carry
// their old values back unchanged. With fogStart 0 and fogEnd 300 outside and only fogEnd 50 set
// inside, the enclosing record ends with 0 and 50. Changes outside the group are lost with the
// pop. At least two records must be on the stack.
void CloseBlock(BlockGroup group)
{
    const PassStateRecord& block = TopState();
    PassStateRecord& enclosing = EnclosingState();
    switch (group)
    {
    case kMaterialGroup:
        enclosing.ambient = block.ambient;
        enclosing.diffuse = block.diffuse;
        enclosing.specular = block.specular;
        enclosing.emission = block.emission;
        enclosing.shininess = block.shininess;
        break;
    case kFogGroup:
        enclosing.fogStart = block.fogStart;
        enclosing.fogEnd = block.fogEnd;
        enclosing.fogDensity = block.fogDensity;
        enclosing.fogColor = block.fogColor;
        enclosing.fogMode = block.fogMode;
        break;
    case kStencilGroup:
        enclosing.stencilRef = block.stencilRef;
        enclosing.stencilReadMask = block.stencilReadMask;
        enclosing.stencilWriteMask = block.stencilWriteMask;
        enclosing.stencilBoth = block.stencilBoth;
        enclosing.stencilFront = block.stencilFront;
        enclosing.stencilBack = block.stencilBack;
        break;
    }
    // The block reference points into the record deleted here, so all copying has to come first.
    PopState();
}

VectorParam TakeColor(ParserColor* color)
{
    std::unique_ptr<ParserColor> owned(color);
    // The return value is copied before owned deletes the colour. The pointer must not be null;
    // the same holds in TakeParam.
    return owned->vector;
}

FloatParam TakeParam(FloatParam* param)
{
    std::unique_ptr<FloatParam> owned(param);
    return *owned;
}

int PropertyID(char* text)
{
    const int id = FastPropertyName::GetID(text);
    FreeTokenText(text);
    return id;
}

// The result is a heap object because the grammar passes parameters by pointer; TakeParam is the
// matching delete.
FloatParam* PropertyParam(char* text)
{
    return new FloatParam(FloatParam::Property(PropertyID(text)));
}

ParserColor* MakeColor(FloatParam* x, FloatParam* y, FloatParam* z, FloatParam* w)
{
    ParserColor* color = new ParserColor();
    // TakeParam returns the whole parameter, so each component can be a literal or a property
    // reference independently of the others.
    color->vector.components[0] = TakeParam(x);
    color->vector.components[1] = TakeParam(y);
    color->vector.components[2] = TakeParam(z);
    color->vector.components[3] = TakeParam(w);
    return color;
}

ParserColor* MakePropertyColor(char* text)
{
    ParserColor* color = new ParserColor();
    // The name has to be copied first, because PropertyID below frees the text.
    color->name = text;
    // Assigned before the property ID is set, since assigning the whole vector afterwards would
    // overwrite that ID.
    color->vector = VectorParam(0.0f, 0.0f, 0.0f, 0.0f);
    color->vector.vectorPropertyID = PropertyID(text);
    return color;
}

void PlaceProgram(char* typeText, ParserProgram* program)
{
    std::unique_ptr<ParserProgram> owned(program);
    const std::string type = TakeTokenText(typeText);
    // Slot 0 has no type name, and the loop below skips it because comparing a string with a null
    // pointer is undefined. That leaves 0 free to mean "no match"; "gp", for example, gives slot
    // 3.
    static const char* const kProgramTypeNames[kShaderTypeCount] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = 0;
    for (int i = 1; i < kShaderTypeCount; ++i)
        if (type == kProgramTypeNames[i])
            slot = i;
    if (slot == 0)
    {
        // An unknown type leaves the slots untouched, and owned deletes the program on return.
        AddParseError("Shader program had errors");
        return;
    }
    ParserProgram*& target = GetParseContext().programSlots[slot];
    if (target)
    {
        AddParseError(FormatString("Shader program of type '%s' already exists", type.c_str()));
        // The later program wins: after two "vp" blocks an error is recorded, the first program is
        // deleted and slot 1 holds the second.
        delete target;
    }
    target = owned.release();
}

void AddBinding(ParserChannelBindings& bindings, char* sourceName, int target, bool validate)
{
    const int source = ShaderChannelFromName(TakeTokenText(sourceName));
    bindings.Bind(source, target, validate, GetParseContext().errors, LineNumber);
}

void BeginNamedSubProgram(const char* name)
{
    // Must run before NewSubProgram, which reads this flag to decide whether to create an object.
    ParseContext& context = GetParseContext();
    context.skipSubProgram = IsSubProgramExcluded(context.deviceType, name);
}

void EndSubProgram(ParserProgram& program, ParserSubProgram* subProgram)
{
    if (subProgram)
        program.subPrograms.push_back(subProgram);
    // Cleared even when nothing was appended, so an exclusion does not carry over to the next
    // sub-program.
    GetParseContext().skipSubProgram = false;
}

ParserSubProgram* NewSubProgram()
{
    // A null result lets the grammar go on parsing an excluded sub-program: the functions below
    // accept it, free their texts and store nothing.
    return GetParseContext().skipSubProgram ? nullptr : new ParserSubProgram();
}

void SetProgramText(ParserSubProgram* subProgram, char* text)
{
    // Taken before the null test, so that the text of an excluded sub-program is freed too. The
    // parameter functions below keep the same order.
    std::string programText = TakeTokenText(text);
    if (subProgram)
        subProgram->programText = std::move(programText);
}

void AddValueParam(ParserSubProgram* subProgram, int type, float index, char* name, float componentCount)
{
    std::string text = TakeTokenText(name);
    // The grammar delivers numbers as floats, so index and component count are truncated to
    // integers here.
    if (subProgram)
        subProgram->AddValueParam(type, NumberToInt(index), NumberToInt(componentCount), text);
}

void AddMatrixParam(ParserSubProgram* subProgram, float index, char* name, float rowCount)
{
    std::string text = TakeTokenText(name);
    if (subProgram)
        subProgram->AddMatrixParam(NumberToInt(index), text, NumberToInt(rowCount));
}

void AddTextureParam(ParserSubProgram* subProgram, int unit, char* name, int dimension, int sampler)
{
    std::string text = TakeTokenText(name);
    if (subProgram)
        subProgram->AddTextureParam(unit, text, dimension, sampler);
}

void AddNextTextureParam(ParserSubProgram* subProgram, char* name, int dimension)
{
    std::string text = TakeTokenText(name);
    if (!subProgram)
        return;
    // Read before the parameter is added: with two entries in the list, the new one gets unit 2
    // and sampler 2.
    const int unit = (int)subProgram->textureParams.size();
    subProgram->AddTextureParam(unit, text, dimension, unit);
}
} // namespace ParseActions
} // namespace Shadeline

/* The Shadeline grammar; bison turns it into an LALR(1) parser in C++ at build time.
 *
 * Render-state commands are not kept as syntax: each writes at once into the pass state record
 * on top of the scope stack (ShadelineParseContext.h), so a command in an outer scope reaches
 * every pass inside it. No error recovery: the first token that cannot continue the text ends
 * the parse with "syntax error". Every heap value has a destructor, so a failed parse frees what
 * it had built.
 */

%require "3.2"
%define api.prefix {shadeline_}
%define api.token.prefix {TOK_}
%define parse.error simple
%token-table
%expect 0

%code requires {
#include "Runtime/Shaders/Shadeline/ShadelineParseActions.h"
}

%code {
#include "Runtime/Shaders/Shadeline/ShadelineParseContext.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#define YYMALLOC ShadelineParserAllocate
#define YYFREE ShadelineParserFree

namespace
{
int shadeline_lex()
{
    return Shadeline::ScanToken();
}

void shadeline_error(const char* message)
{
    Shadeline::ReportParseError(message);
}
} // namespace

namespace Actions = Shadeline::ParseActions;
}

%union {
    int intValue;
    float number;
    char* text;
    uint32_t combiner;
    ShadelineVector4 vector;
    Shadeline::FloatParam* floatParam;
    Shadeline::ParserColor* color;
    Shadeline::PassStateRecord* record;
    std::vector<Shadeline::ParserBasePass*>* passList;
    Shadeline::ParserBasePass* pass;
    Shadeline::ParserGrabPass* grabPass;
    Shadeline::ParserSubShader* subShader;
    Shadeline::ParserShader::PropertyList* propertyList;
    std::vector<std::string>* stringList;
    Shadeline::TextureOptions* textureOptions;
    Shadeline::ParserChannelBindings* bindings;
    ShaderTagMap* tags;
    std::vector<Shadeline::ParserTextureStage>* stageList;
    Shadeline::ParserTextureStage* stage;
    Shadeline::ParserProgram* program;
    Shadeline::ParserSubProgram* subProgram;
}

%token <text> IDENTIFIER STRING BRACKET_NAME
%token <number> NUMBER
%token <intValue> CULL_MODE BLEND_FACTOR BLEND_OPERATION TEXTURE_DIMENSION COMBINER_SOURCE TEXGEN_MODE
%token <intValue> CHANNEL COMPARE_FUNCTION COLOR_MASK FOG_MODE STENCIL_OPERATION COLOR_MATERIAL_MODE
%token PROPERTIES RANGE BINDCHANNELS TAGS LOD SHADER SUBSHADER CATEGORY FALLBACK DEPENDENCY
%token CUSTOMEDITOR SEPARATESPECULAR OFFSET NAME ZWRITE ALPHATOMASK CULL MATERIAL AMBIENT DIFFUSE
%token SPECULAR EMISSION SHININESS LIGHTING GPUPROGRAMID
%token COLOR BIND ZTEST ALPHATEST FOG STENCIL COLORMASK COLORMATERIAL
%token BLEND BLENDOP PASS GRABPASS USEPASS PROGRAM SUBPROGRAM
%token ON OFF
%token SETTEXTURE FLOAT VECTOR MATRIX KEYWORDS CONSTBUFFER BINDCB SETBUFFER VECTORINT SCALARINT
%token VECTORBOOL SCALARBOOL
%token STAGE_CONSTANTCOLOR COMBINE QUAD DOUBLE LERP DOT3 DOT3RGBA LIGHTMAPMODE STAGE_ONE TEXGEN
%token MODE DENSITY
%token REF READMASK WRITEMASK COMP COMPFRONT COMPBACK FAIL ZFAIL PASSFRONT FAILFRONT ZFAILFRONT
%token PASSBACK FAILBACK ZFAILBACK STENCIL_PASS

%type <record> state_list fog_body material_body stencil_body
%type <passList> pass_list
%type <pass> pass
%type <grabPass> grabpass_body
%type <subShader> subshader
%type <propertyList> properties property_list
%type <stringList> property_attributes keyword_list
%type <textureOptions> texture_options
%type <bindings> bind_list
%type <tags> tag_list
%type <stageList> texture_stage_list
%type <stage> texture_stage texture_stage_body
%type <program> subprogram_list
%type <subProgram> subprogram_body
%type <combiner> combiner
%type <intValue> combiner_source combiner_scale combiner_operation on_off
%type <floatParam> float_value blend_factor_value blend_operation_value color_mask_value compare_value
%type <floatParam> stencil_operation_value cull_value toggle_value
%type <color> color_value
%type <vector> vector_literal

%destructor { Shadeline::FreeTokenText($$); } <text>
%destructor { delete $$; } <floatParam> <color> <grabPass> <subShader> <propertyList> <stringList>
%destructor { delete $$; } <textureOptions> <bindings> <tags> <stageList> <stage> <program> <subProgram>
%destructor { delete $$; } <pass>
%destructor { Actions::DeletePassList($$); } <passList>

%start shader

%%

shader
    : SHADER STRING { Actions::SetShaderName($2); } '{' properties { Actions::TakeProperties($5); } shader_body '}'
        { Shadeline::FreeTokenText($2); delete $5; }
    ;

shader_body
    : %empty
    | shader_body category
    | shader_body subshader                 { Actions::AddSubShader($2); }
    | shader_body fallback_or_dependency
    | shader_body custom_editor
    ;

category
    : CATEGORY '{' { Shadeline::PushState(); } state_list shader_body '}' { Shadeline::PopState(); }
    ;

subshader
    : SUBSHADER '{' { Shadeline::PushState(); } pass_list '}'
        { $$ = Actions::MakeSubShader($4); Shadeline::PopState(); }
    ;

fallback_or_dependency
    : FALLBACK STRING                       { Actions::SetFallback($2); }
    | FALLBACK STRING ',' NUMBER            { Actions::SetFallback($2); }
    | FALLBACK OFF                          { Actions::SetFallbackOff(); }
    | DEPENDENCY STRING '=' STRING          { Actions::AddDependency($2, $4); }
    ;

custom_editor
    : CUSTOMEDITOR STRING                   { Actions::SetCustomEditor($2); }
    ;

/* A rule's own values are not freed by an abort from its action: freed here. */
pass_list
    : state_list pass
        {
            if (!Shadeline::CountShaderPass()) { delete $2; YYABORT; }
            $$ = new std::vector<Shadeline::ParserBasePass*>(1, $2);
        }
    | pass_list state_list pass
        {
            if (!Shadeline::CountShaderPass()) { Actions::DeletePassList($1); delete $3; YYABORT; }
            $1->push_back($3);
            $$ = $1;
        }
    ;

pass
    : PASS '{' { Shadeline::PushState(); Shadeline::ClearProgramSlots(); } state_list texture_stage_list '}'
        { $$ = Actions::MakeNormalPass($5); Shadeline::PopState(); }
    | GRABPASS '{' grabpass_body '}'        { $$ = $3; }
    | USEPASS STRING                        { $$ = new Shadeline::ParserUsePass(Shadeline::TakeTokenText($2)); }
    ;

grabpass_body
    : %empty                                { $$ = new Shadeline::ParserGrabPass(); }
    | grabpass_body TAGS '{' tag_list '}'   { Actions::MergeTags($1->tags, $4); $$ = $1; }
    | grabpass_body NAME STRING             { $1->name = Actions::UpperCaseText($3); $$ = $1; }
    | grabpass_body STRING                  { $1->textureName = Shadeline::TakeTokenText($2); $$ = $1; }
    ;

properties
    : %empty                                { $$ = nullptr; }
    | PROPERTIES '{' property_list '}'      { $$ = $3; }
    ;

property_list
    : %empty                                { $$ = new Shadeline::ParserShader::PropertyList(); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' COLOR ')' '=' vector_literal
        { Actions::AddVectorProperty(*$1, $2, $3, $5, Shadeline::kPropertyColor, $10); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' FLOAT ')' '=' vector_literal
        { Actions::AddVectorProperty(*$1, $2, $3, $5, Shadeline::kPropertyVector, $10); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' VECTOR ')' '=' vector_literal
        { Actions::AddVectorProperty(*$1, $2, $3, $5, Shadeline::kPropertyVector, $10); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' FLOAT ')' '=' NUMBER
        { Actions::AddFloatProperty(*$1, $2, $3, $5, $10); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER
        { Actions::AddRangeProperty(*$1, $2, $3, $5, $15, $9, $11); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' TEXTURE_DIMENSION ')' '=' STRING
        { Actions::AddTextureProperty(*$1, $2, $3, $5, $7, $10, nullptr); $$ = $1; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' TEXTURE_DIMENSION ')' '=' STRING '{' texture_options '}'
        { Actions::AddTextureProperty(*$1, $2, $3, $5, $7, $10, $12); $$ = $1; }
    ;

property_attributes
    : %empty                                { $$ = new std::vector<std::string>(); }
    | property_attributes BRACKET_NAME      { $1->push_back(Shadeline::TakeTokenText($2)); $$ = $1; }
    ;

texture_options
    : %empty                                { $$ = new Shadeline::TextureOptions(); }
    | texture_options TEXTURE_DIMENSION     { $1->dimension = $2; $$ = $1; }
    | texture_options TEXGEN TEXGEN_MODE    { $1->texGen = $3; $$ = $1; }
    | texture_options MATRIX BRACKET_NAME   { $1->matrixName = Shadeline::TakeTokenText($3); $$ = $1; }
    | texture_options LIGHTMAPMODE          { $$ = $1; }
    ;

state_list
    : %empty                                { $$ = &Shadeline::TopState(); }
    | state_list LOD NUMBER                 { $1->lod = Actions::NumberToInt($3); $$ = $1; }
    | state_list NAME STRING                { $1->name = Actions::UpperCaseText($3); $$ = $1; }
    | state_list TAGS '{' tag_list '}'      { Actions::MergeTags($1->tags, $4); $$ = $1; }
    | state_list BINDCHANNELS '{' bind_list '}'
        { $1->channelBindings.Merge(*$4); delete $4; $$ = $1; }
    | state_list MATERIAL '{' material_body '}' { Actions::CloseBlock(Actions::kMaterialGroup); $$ = $1; }
    | state_list FOG '{' fog_body '}'       { Actions::CloseBlock(Actions::kFogGroup); $$ = $1; }
    | state_list STENCIL '{' stencil_body '}' { Actions::CloseBlock(Actions::kStencilGroup); $$ = $1; }
    | state_list COLOR color_value          { $1->color = Actions::TakeColor($3); $$ = $1; }
    | state_list LIGHTING on_off            { $1->lighting = (uint8_t)$3; $$ = $1; }
    | state_list SEPARATESPECULAR on_off    { $1->separateSpecular = (uint8_t)$3; $$ = $1; }
    | state_list ALPHATOMASK toggle_value   { $1->alphaToMask = Actions::TakeParam($3); $$ = $1; }
    | state_list ZWRITE toggle_value        { $1->depthWrite = Actions::TakeParam($3); $$ = $1; }
    | state_list ZTEST compare_value        { $1->depthFunc = Actions::TakeParam($3); $$ = $1; }
    | state_list ZTEST ON                   { $1->depthFunc = Shadeline::FloatParam(4.0f); $$ = $1; }
    | state_list ZTEST OFF                  { $1->depthFunc = Shadeline::FloatParam(0.0f); $$ = $1; }
    | state_list ALPHATEST compare_value float_value
        { $1->alphaTestFunc = Actions::TakeParam($3); $1->alphaTestRef = Actions::TakeParam($4); $$ = $1; }
    | state_list ALPHATEST ON float_value
        { $1->alphaTestFunc = Shadeline::FloatParam(4.0f); $1->alphaTestRef = Actions::TakeParam($4); $$ = $1; }
    | state_list ALPHATEST OFF              { $1->alphaTestFunc = Shadeline::FloatParam(0.0f); $$ = $1; }
    | state_list CULL cull_value            { $1->cullMode = Actions::TakeParam($3); $$ = $1; }
    | state_list CULL OFF                   { $1->cullMode = Shadeline::FloatParam(0.0f); $$ = $1; }
    | state_list COLORMASK color_mask_value { $1->colorMask = Actions::TakeParam($3); $$ = $1; }
    | state_list COLORMATERIAL COLOR_MATERIAL_MODE { $1->colorMaterial = $3; $$ = $1; }
    | state_list BLEND blend_factor_value blend_factor_value ',' blend_factor_value blend_factor_value
        {
            $1->blendSrc = Actions::TakeParam($3);
            $1->blendDst = Actions::TakeParam($4);
            $1->blendSrcAlpha = Actions::TakeParam($6);
            $1->blendDstAlpha = Actions::TakeParam($7);
            $$ = $1;
        }
    | state_list BLEND blend_factor_value blend_factor_value
        {
            $1->blendSrc = $1->blendSrcAlpha = *$3;
            $1->blendDst = $1->blendDstAlpha = *$4;
            delete $3;
            delete $4;
            $$ = $1;
        }
    | state_list BLEND OFF
        {
            $1->blendSrc = $1->blendSrcAlpha = Shadeline::FloatParam(1.0f);
            $1->blendDst = $1->blendDstAlpha = Shadeline::FloatParam(0.0f);
            $$ = $1;
        }
    | state_list BLENDOP blend_operation_value ',' blend_operation_value
        { $1->blendOp = Actions::TakeParam($3); $1->blendOpAlpha = Actions::TakeParam($5); $$ = $1; }
    | state_list BLENDOP blend_operation_value
        { $1->blendOp = $1->blendOpAlpha = *$3; delete $3; $$ = $1; }
    | state_list OFFSET float_value ',' float_value
        { $1->offsetFactor = Actions::TakeParam($3); $1->offsetUnits = Actions::TakeParam($5); $$ = $1; }
    | state_list GPUPROGRAMID NUMBER        { $1->gpuProgramID = Actions::NumberToInt($3); $$ = $1; }
    | state_list PROGRAM STRING '{' subprogram_list '}'
        { Actions::PlaceProgram($3, $5); $$ = $1; }
    ;

fog_body
    : %empty                                { Shadeline::PushState(); $$ = &Shadeline::TopState(); }
    | fog_body COLOR color_value            { $1->fogColor = Actions::TakeColor($3); $$ = $1; }
    | fog_body MODE FOG_MODE                { $1->fogMode = $3; $$ = $1; }
    | fog_body DENSITY float_value          { $1->fogDensity = Actions::TakeParam($3); $$ = $1; }
    | fog_body RANGE float_value ',' float_value
        { $1->fogStart = Actions::TakeParam($3); $1->fogEnd = Actions::TakeParam($5); $$ = $1; }
    ;

material_body
    : %empty                                { Shadeline::PushState(); $$ = &Shadeline::TopState(); }
    | material_body AMBIENT color_value     { $1->ambient = Actions::TakeColor($3); $$ = $1; }
    | material_body DIFFUSE color_value     { $1->diffuse = Actions::TakeColor($3); $$ = $1; }
    | material_body SPECULAR color_value    { $1->specular = Actions::TakeColor($3); $$ = $1; }
    | material_body EMISSION color_value    { $1->emission = Actions::TakeColor($3); $$ = $1; }
    | material_body SHININESS float_value   { $1->shininess = Actions::TakeParam($3); $$ = $1; }
    ;

stencil_body
    : %empty                                { Shadeline::PushState(); $$ = &Shadeline::TopState(); }
    | stencil_body REF float_value          { $1->stencilRef = Actions::TakeParam($3); $$ = $1; }
    | stencil_body READMASK float_value     { $1->stencilReadMask = Actions::TakeParam($3); $$ = $1; }
    | stencil_body WRITEMASK float_value    { $1->stencilWriteMask = Actions::TakeParam($3); $$ = $1; }
    | stencil_body COMP compare_value       { $1->stencilBoth.comparison = Actions::TakeParam($3); $$ = $1; }
    | stencil_body COMPFRONT compare_value  { $1->stencilFront.comparison = Actions::TakeParam($3); $$ = $1; }
    | stencil_body COMPBACK compare_value   { $1->stencilBack.comparison = Actions::TakeParam($3); $$ = $1; }
    | stencil_body STENCIL_PASS stencil_operation_value { $1->stencilBoth.pass = Actions::TakeParam($3); $$ = $1; }
    | stencil_body FAIL stencil_operation_value { $1->stencilBoth.fail = Actions::TakeParam($3); $$ = $1; }
    | stencil_body ZFAIL stencil_operation_value { $1->stencilBoth.zFail = Actions::TakeParam($3); $$ = $1; }
    | stencil_body PASSFRONT stencil_operation_value { $1->stencilFront.pass = Actions::TakeParam($3); $$ = $1; }
    | stencil_body FAILFRONT stencil_operation_value { $1->stencilFront.fail = Actions::TakeParam($3); $$ = $1; }
    | stencil_body ZFAILFRONT stencil_operation_value { $1->stencilFront.zFail = Actions::TakeParam($3); $$ = $1; }
    | stencil_body PASSBACK stencil_operation_value { $1->stencilBack.pass = Actions::TakeParam($3); $$ = $1; }
    | stencil_body FAILBACK stencil_operation_value { $1->stencilBack.fail = Actions::TakeParam($3); $$ = $1; }
    | stencil_body ZFAILBACK stencil_operation_value { $1->stencilBack.zFail = Actions::TakeParam($3); $$ = $1; }
    ;

tag_list
    : %empty                                { $$ = new ShaderTagMap(); }
    | tag_list IDENTIFIER '=' IDENTIFIER    { Actions::SetTag(*$1, $2, $4); $$ = $1; }
    | tag_list STRING '=' STRING            { Actions::SetTag(*$1, $2, $4); $$ = $1; }
    ;

bind_list
    : BIND STRING ',' CHANNEL               { $$ = new Shadeline::ParserChannelBindings(); Actions::AddBinding(*$$, $2, $4, true); }
    | bind_list BIND STRING ',' CHANNEL     { Actions::AddBinding(*$1, $3, $5, true); $$ = $1; }
    ;

subprogram_list
    : %empty                                { $$ = new Shadeline::ParserProgram(); }
    | subprogram_list SUBPROGRAM STRING '{' { Actions::BeginNamedSubProgram($3); } subprogram_body '}'
        { Actions::EndSubProgram(*$1, $6); Shadeline::FreeTokenText($3); $$ = $1; }
    | subprogram_list SUBPROGRAM '{' subprogram_body '}'
        { Actions::EndSubProgram(*$1, $4); $$ = $1; }
    ;

subprogram_body
    : %empty                                { $$ = Actions::NewSubProgram(); }
    | subprogram_body STRING                { Actions::SetProgramText($1, $2); $$ = $1; }
    | subprogram_body BIND STRING CHANNEL
        { if ($1) Actions::AddBinding($1->channelBindings, $3, $4, false); else Shadeline::FreeTokenText($3); $$ = $1; }
    | subprogram_body FLOAT NUMBER BRACKET_NAME { Actions::AddValueParam($1, 0, $3, $4, 1.0f); $$ = $1; }
    | subprogram_body VECTOR NUMBER BRACKET_NAME { Actions::AddValueParam($1, 0, $3, $4, 4.0f); $$ = $1; }
    | subprogram_body VECTOR NUMBER BRACKET_NAME NUMBER { Actions::AddValueParam($1, 0, $3, $4, $5); $$ = $1; }
    | subprogram_body SCALARINT NUMBER BRACKET_NAME { Actions::AddValueParam($1, 1, $3, $4, 1.0f); $$ = $1; }
    | subprogram_body VECTORINT NUMBER BRACKET_NAME NUMBER { Actions::AddValueParam($1, 1, $3, $4, $5); $$ = $1; }
    | subprogram_body SCALARBOOL NUMBER BRACKET_NAME { Actions::AddValueParam($1, 2, $3, $4, 1.0f); $$ = $1; }
    | subprogram_body VECTORBOOL NUMBER BRACKET_NAME NUMBER { Actions::AddValueParam($1, 2, $3, $4, $5); $$ = $1; }
    | subprogram_body MATRIX NUMBER BRACKET_NAME { Actions::AddMatrixParam($1, $3, $4, 4.0f); $$ = $1; }
    | subprogram_body MATRIX NUMBER BRACKET_NAME NUMBER { Actions::AddMatrixParam($1, $3, $4, $5); $$ = $1; }
    | subprogram_body SETTEXTURE NUMBER BRACKET_NAME TEXTURE_DIMENSION NUMBER
        { Actions::AddTextureParam($1, Actions::NumberToInt($3), $4, $5, Actions::NumberToInt($6)); $$ = $1; }
    | subprogram_body SETTEXTURE NUMBER BRACKET_NAME TEXTURE_DIMENSION
        { Actions::AddTextureParam($1, Actions::NumberToInt($3), $4, $5, Actions::NumberToInt($3)); $$ = $1; }
    | subprogram_body SETTEXTURE BRACKET_NAME TEXTURE_DIMENSION
        { Actions::AddNextTextureParam($1, $3, $4); $$ = $1; }
    | subprogram_body KEYWORDS '{' keyword_list '}'
        { if ($1) $1->SetKeywords(*$4); delete $4; $$ = $1; }
    | subprogram_body CONSTBUFFER STRING NUMBER
        { std::string name = Shadeline::TakeTokenText($3); if ($1) $1->AddConstantBuffer(name, Actions::NumberToInt($4)); $$ = $1; }
    | subprogram_body BINDCB STRING NUMBER
        { std::string name = Shadeline::TakeTokenText($3); if ($1) $1->AddConstantBufferBinding(name, Actions::NumberToInt($4)); $$ = $1; }
    | subprogram_body SETBUFFER NUMBER BRACKET_NAME
        { std::string name = Shadeline::TakeTokenText($4); if ($1) $1->AddBuffer(Actions::NumberToInt($3), name); $$ = $1; }
    ;

keyword_list
    : %empty                                { $$ = new std::vector<std::string>(); }
    | keyword_list STRING                   { $1->push_back(Shadeline::TakeTokenText($2)); $$ = $1; }
    ;

texture_stage_list
    : %empty                                { $$ = new std::vector<Shadeline::ParserTextureStage>(); }
    | texture_stage_list texture_stage      { $1->push_back(*$2); delete $2; $$ = $1; }
    ;

texture_stage
    : SETTEXTURE BRACKET_NAME               { $$ = new Shadeline::ParserTextureStage(); $$->textureProperty = Actions::PropertyID($2); }
    | SETTEXTURE BRACKET_NAME '{' texture_stage_body '}'
        { $$ = $4; $$->textureProperty = Actions::PropertyID($2); }
    ;

texture_stage_body
    : %empty                                { $$ = new Shadeline::ParserTextureStage(); }
    | texture_stage_body STAGE_CONSTANTCOLOR color_value
        { $1->constantColor = Actions::TakeColor($3); $1->constantColorFlag = 1; $$ = $1; }
    | texture_stage_body COMBINE combiner   { $1->colorCombiner = $1->alphaCombiner = $3; $$ = $1; }
    | texture_stage_body COMBINE combiner ',' combiner
        { $1->colorCombiner = $3; $1->alphaCombiner = $5 | 0x00040004u; $$ = $1; }
    | texture_stage_body MATRIX BRACKET_NAME { $1->matrixProperty = Actions::PropertyID($3); $$ = $1; }
    ;

combiner
    : combiner_source combiner_scale        { $$ = Shadeline::MakeCombinerWord($1, 0, 0, $2); }
    | combiner_source combiner_operation combiner_source combiner_scale
        { $$ = Shadeline::MakeCombinerWord($1, $2, $3, $4); }
    | combiner_source '*' combiner_source combiner_scale
        { $$ = Shadeline::MakeCombinerWord($1, 1, $3, $4); }
    | combiner_source '*' combiner_source '+' combiner_source combiner_scale
        { $$ = Shadeline::MakeCombinerWord($1, 0xA0 + $3, $5, $6); }
    | combiner_source '*' combiner_source '+' '-' combiner_source combiner_scale
        { $$ = Shadeline::MakeCombinerWord($1, 0xC0 + $3, $6, $7); }
    | combiner_source '*' combiner_source '-' combiner_source combiner_scale
        { $$ = Shadeline::MakeCombinerWord($1, 0xE0 + $3, $5, $6); }
    ;

combiner_source
    : COMBINER_SOURCE                       { $$ = $1; }
    | STAGE_ONE '-' COMBINER_SOURCE         { $$ = $3 + 8; }
    ;

combiner_scale
    : %empty                                { $$ = 1; }
    | DOUBLE                                { $$ = 2; }
    | QUAD                                  { $$ = 4; }
    ;

combiner_operation
    : '+'                                   { $$ = 2; }
    | '+' '-'                               { $$ = 3; }
    | '-'                                   { $$ = 4; }
    | DOT3                                  { $$ = 6; }
    | DOT3RGBA                              { $$ = 7; }
    | LERP '(' COMBINER_SOURCE ')'          { $$ = 0x80 + $3; }
    ;

float_value
    : NUMBER                                { $$ = new Shadeline::FloatParam($1); }
    | BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    ;

blend_factor_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | BLEND_FACTOR                          { $$ = new Shadeline::FloatParam((float)$1); }
    ;

blend_operation_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | BLEND_OPERATION                       { $$ = new Shadeline::FloatParam((float)$1); }
    ;

color_mask_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | COLOR_MASK                            { $$ = new Shadeline::FloatParam((float)$1); }
    | OFF                                   { $$ = new Shadeline::FloatParam(0.0f); }
    ;

compare_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | COMPARE_FUNCTION                      { $$ = new Shadeline::FloatParam((float)$1); }
    ;

stencil_operation_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | STENCIL_OPERATION                     { $$ = new Shadeline::FloatParam((float)$1); }
    ;

cull_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | CULL_MODE                             { $$ = new Shadeline::FloatParam((float)$1); }
    ;

toggle_value
    : BRACKET_NAME                          { $$ = Actions::PropertyParam($1); }
    | ON                                    { $$ = new Shadeline::FloatParam(1.0f); }
    | OFF                                   { $$ = new Shadeline::FloatParam(0.0f); }
    ;

on_off
    : ON                                    { $$ = 1; }
    | OFF                                   { $$ = 0; }
    ;

color_value
    : '(' float_value ',' float_value ',' float_value ',' float_value ')'
        { $$ = Actions::MakeColor($2, $4, $6, $8); }
    | '(' float_value ',' float_value ',' float_value ')'
        { $$ = Actions::MakeColor($2, $4, $6, new Shadeline::FloatParam(1.0f)); }
    | BRACKET_NAME                          { $$ = Actions::MakePropertyColor($1); }
    ;

vector_literal
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = ShadelineVector4{{$2, $4, $6, $8}}; }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')'  { $$ = ShadelineVector4{{$2, $4, $6, 1.0f}}; }
    ;

%%

namespace Shadeline
{
int Parse()
{
    return shadeline_parse();
}

const char* GetTokenName(int token)
{
    if (token == 0)
        return "$end";
    if (token > 0 && token < 256)
        return nullptr; // a character; the caller shows it
    const int symbol = YYTRANSLATE(token);
    if (symbol < 0 || symbol >= (int)(sizeof(yytname) / sizeof(yytname[0])))
        return "$undefined";
    return yytname[symbol];
}
} // namespace Shadeline

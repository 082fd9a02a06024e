// Native side of the managed console writer: its text goes to the console as it is.
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"

namespace
{
void VornaLogWriter_WriteStringToVornaLog(MonoString* text)
{
    if (text == nullptr)
        return;
    PrintConsole("%s", ScriptingStringArgumentToString(text).c_str());
}

const InternalCallBindingUnit
    s_VornaLogWriterBindings("VornaLogWriter",
                             {
                                 {"VornaEngine.VornaLogWriter::WriteStringToVornaLog",
                                  BindInternalCall<&VornaLogWriter_WriteStringToVornaLog>()},
                             });
} // namespace

#include "Platform/Plugins/PluginSymbols.h"

#include "Runtime/Core/Log/Console.h"

namespace
{
std::vector<std::string>& RecordedCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

intptr_t RecordPluginCall(const char* name)
{
    RecordedCalls().push_back(name);
    PrintConsole("Plugin call: %s (not available on this platform)\n", name);
    return 0;
}
} // namespace

// Exported under their own names so platform-invoke lookups find them. The stubs take no
// arguments: extra ones a caller passes are ignored under this platform's calling convention.
#define VORNA_DEFINE_PLUGIN_STUB(NAME)                                                                       \
    extern "C" __attribute__((visibility("default"), used)) intptr_t NAME()                                  \
    {                                                                                                        \
        return RecordPluginCall(#NAME);                                                                      \
    }
VORNA_PLUGIN_SYMBOLS(VORNA_DEFINE_PLUGIN_STUB)
#undef VORNA_DEFINE_PLUGIN_STUB

const std::vector<PluginSymbol>& GetPluginSymbols()
{
#define VORNA_PLUGIN_SYMBOL_ENTRY(NAME) {#NAME, reinterpret_cast<void*>(&NAME)},
    static const std::vector<PluginSymbol> symbols = {VORNA_PLUGIN_SYMBOLS(VORNA_PLUGIN_SYMBOL_ENTRY)};
#undef VORNA_PLUGIN_SYMBOL_ENTRY
    return symbols;
}

const std::vector<std::string>& GetRecordedPluginCalls()
{
    return RecordedCalls();
}

void ClearRecordedPluginCalls()
{
    RecordedCalls().clear();
}

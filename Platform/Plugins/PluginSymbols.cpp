#include "Platform/Plugins/PluginSymbols.h"

#include "Platform/Plugins/PluginEntryPoints.h"

const std::vector<PluginSymbol>& GetPluginSymbols()
{
#define VORNA_PLUGIN_SYMBOL_ENTRY(NAME) {#NAME, reinterpret_cast<void*>(&NAME)},
    static const std::vector<PluginSymbol> symbols = {VORNA_PLUGIN_SYMBOLS(VORNA_PLUGIN_SYMBOL_ENTRY)};
#undef VORNA_PLUGIN_SYMBOL_ENTRY
    return symbols;
}

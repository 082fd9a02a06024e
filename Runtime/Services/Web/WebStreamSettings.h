#pragma once
// Limits a web stream holds downloaded sizes to. A stream's header and LZMA header come from the
// network, so what they announce is checked against these before anything is allocated or room
// is made in the download cache. Set them before the first stream starts.
#include <cstdint>

struct WebStreamSettings
{
    // Largest payload (the unpacked directory and files) a stream may announce.
    uint32_t maxPayloadBytes = 512u * 1024u * 1024u;
    // Largest LZMA dictionary a compressed stream may ask for.
    uint32_t maxDictionaryBytes = 64u * 1024u * 1024u;
};

WebStreamSettings& GetWebStreamSettings();

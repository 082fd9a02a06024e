// Feeds arbitrary bytes to the web-stream readers as a downloaded stream: the header parser over
// the whole response, then, as a stream's decompression thread does, the header from the first
// 128 KiB block and the payload block by block into the memory reader of its kind, the final
// directory, the CRC and every stored file. Bad input must end with an error text, never crash,
// hang, allocate what it announces beyond the limits or read outside the bytes.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Services/Web/CompressedFileStreamMemory.h"
#include "Runtime/Services/Web/UncompressedFileStream.h"
#include "Runtime/Services/Web/WebStreamHeader.h"
#include "Runtime/Services/Web/WebStreamSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
bool StartWebStreamFuzz()
{
    AttachCurrentThreadToMemoryManager();
    // Small limits keep every input's allocations small.
    GetWebStreamSettings().maxPayloadBytes = 8u << 20;
    GetWebStreamSettings().maxDictionaryBytes = 1u << 20;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Started = StartWebStreamFuzz();
    (void)s_Started;
    LogCapture log; // keeps the messages off the console

    WebStreamHeader whole;
    ParseWebStreamHeader(whole, data, data + size);

    const size_t first = size < kWebStreamBlockSize ? size : kWebStreamBlockSize;
    WebStreamHeader header;
    if (ParseWebStreamHeader(header, data, data + first) != kWebStreamHeaderParsed)
        return 0;
    std::unique_ptr<FileStream> file;
    if (header.compressed)
        file = std::make_unique<CompressedFileStreamMemory>();
    else if (header.streamVersion >= 2 && header.completeFileSize >= header.headerSize &&
             header.completeFileSize - header.headerSize <= GetWebStreamSettings().maxPayloadBytes)
        file = std::make_unique<UncompressedFileStream>(header.completeFileSize - header.headerSize);
    else
        return 0;
    // The CRC of the input's first bytes, so that matches and mismatches both occur.
    uint32_t crc = 0;
    for (size_t i = 0; i < 4 && i < size; ++i)
        crc = (crc << 8) | data[i];
    file->SetExpectedCrc(crc);

    size_t offset = header.headerSize;
    size_t blockEnd = first;
    while (offset < size && !file->HasError())
    {
        file->ProcessData(data + offset, static_cast<uint32_t>(blockEnd - offset));
        offset = blockEnd;
        blockEnd = size - offset < kWebStreamBlockSize ? size : offset + kWebStreamBlockSize;
    }
    file->EndOfStream();
    std::string contents;
    for (const FileEntry& entry : file->GetDirectory())
        FileStream::ReadEntry(entry, contents);
    return 0;
}

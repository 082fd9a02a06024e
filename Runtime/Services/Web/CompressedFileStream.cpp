#include "Runtime/Services/Web/CompressedFileStream.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Services/Web/Internal/WebStreamLzmaAllocator.h"
#include "Runtime/Services/Web/WebStreamSettings.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <lzma.h>

namespace
{
void* CompressedFileStreamLzmaAlloc(void*, size_t count, size_t size)
{
    return WebStreamLzmaAlloc(count, size);
}

void CompressedFileStreamLzmaFree(void*, void* pointer)
{
    WebStreamLzmaFree(pointer);
}

const lzma_allocator kCompressedFileStreamLzmaAllocator = {&CompressedFileStreamLzmaAlloc,
                                                           &CompressedFileStreamLzmaFree, nullptr};

constexpr const char* kCompressedFileStreamDecompressionFailure =
    "Invalid Vorna Web File (Decompression Failure).";
} // namespace

// The decoder of the .lzma format: it reads the 13-byte header itself and stops at the
// announced size.
struct LzmaDecoderState
{
    lzma_stream stream = LZMA_STREAM_INIT;
    // The header bytes not yet given to the decoder.
    uint8_t header[kLzmaHeaderSize];
    uint32_t headerPending = 0;
    // The decoder reached the end of the packed data; later input is ignored.
    bool ended = false;

    static void* operator new(size_t size) { return LabelledNew(size, MemoryLabel::File, 16); }
    static void operator delete(void* pointer) { FreeWithLabel(pointer, MemoryLabel::File); }
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    FreeDecoder();
}

void CompressedFileStream::FreeDecoder()
{
    if (m_Decoder != nullptr)
    {
        lzma_end(&m_Decoder->stream);
        delete m_Decoder;
        m_Decoder = nullptr;
    }
    FreeWithLabel(m_Output, MemoryLabel::File);
    m_Output = nullptr;
}

void CompressedFileStream::ProcessData(const uint8_t* bytes, uint32_t length)
{
    if (HasError())
        return;
    if (!m_LzmaHeaderDecoded)
    {
        if (!DecodeLzmaHeader(bytes, length))
            return;
        bytes += kLzmaHeaderSize;
        length -= kLzmaHeaderSize;
    }
    Decompress(bytes, length);
}

bool CompressedFileStream::DecodeLzmaHeader(const uint8_t* bytes, uint32_t length)
{
    char text[200];
    if (length < kLzmaHeaderSize)
    {
        snprintf(text, sizeof(text), "Invalid Vorna Web File (LZMA header to short, got %d, needed %d).",
                 static_cast<int>(length), static_cast<int>(kLzmaHeaderSize));
        SetError(text);
        return false;
    }
    // The properties say how large a dictionary the stream wants; it comes from the network, so
    // it is held to the setting before the decoder allocates it.
    const WebStreamSettings& settings = GetWebStreamSettings();
    lzma_filter filter = {LZMA_FILTER_LZMA1, nullptr};
    lzma_ret result = lzma_properties_decode(&filter, &kCompressedFileStreamLzmaAllocator, bytes, 5);
    if (result == LZMA_OK)
    {
        const lzma_options_lzma* options = static_cast<const lzma_options_lzma*>(filter.options);
        if (options->dict_size > settings.maxDictionaryBytes)
            result = LZMA_MEMLIMIT_ERROR;
        WebStreamLzmaFree(filter.options);
    }
    if (result == LZMA_OK)
    {
        m_Decoder = new LzmaDecoderState();
        m_Decoder->stream.allocator = &kCompressedFileStreamLzmaAllocator;
        // The dictionary plus the decoder's own state.
        result = lzma_alone_decoder(&m_Decoder->stream, uint64_t(settings.maxDictionaryBytes) + (1u << 20));
    }
    if (result != LZMA_OK)
    {
        FreeDecoder();
        snprintf(
            text, sizeof(text),
            "Invalid Vorna Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
            static_cast<int>(result), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]);
        SetError(text);
        return false;
    }

    uint64_t size = 0;
    for (int i = 0; i < 8; ++i)
        size |= uint64_t(bytes[5 + i]) << (8 * i);
    if (size > settings.maxPayloadBytes)
    {
        FreeDecoder();
        snprintf(text, sizeof(text),
                 "Invalid Vorna Web File (payload of %" PRIu64 " bytes above the limit of %u).", size,
                 static_cast<unsigned>(settings.maxPayloadBytes));
        SetError(text);
        return false;
    }
    m_TotalSize = static_cast<uint32_t>(size);
    m_Output = static_cast<uint8_t*>(
        AllocateWithLabel(kFileStreamOutputBufferSize, 16, MemoryLabel::File, kAllocateOptionMayFail));
    if (m_Output == nullptr)
    {
        FreeDecoder();
        SetError(kCompressedFileStreamDecompressionFailure);
        return false;
    }
    memcpy(m_Decoder->header, bytes, kLzmaHeaderSize);
    m_Decoder->headerPending = kLzmaHeaderSize;
    m_LzmaHeaderDecoded = true;
    return true;
}

void CompressedFileStream::Decompress(const uint8_t* bytes, uint32_t length)
{
    if (m_Decoder == nullptr || m_Decoder->ended)
        return;
    lzma_stream& stream = m_Decoder->stream;
    // The .lzma decoder reads the header it was given first.
    if (m_Decoder->headerPending > 0)
    {
        stream.next_in = m_Decoder->header;
        stream.avail_in = m_Decoder->headerPending;
        // Nothing comes out of the header alone; the decoder reads input only while it has room.
        stream.next_out = m_Output;
        stream.avail_out = kFileStreamOutputBufferSize;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        m_Decoder->headerPending = static_cast<uint32_t>(stream.avail_in);
        if ((result != LZMA_OK && result != LZMA_BUF_ERROR) || m_Decoder->headerPending > 0)
        {
            SetError(kCompressedFileStreamDecompressionFailure);
            return;
        }
    }
    stream.next_in = bytes;
    stream.avail_in = length;
    for (;;)
    {
        const uint32_t processed = GetProcessedSize();
        const uint32_t room = m_TotalSize - processed < kFileStreamOutputBufferSize
                                  ? m_TotalSize - processed
                                  : kFileStreamOutputBufferSize;
        if (room == 0)
            return;
        stream.next_out = m_Output;
        stream.avail_out = room;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END && result != LZMA_BUF_ERROR)
        {
            SetError(kCompressedFileStreamDecompressionFailure);
            return;
        }
        const uint32_t produced = room - static_cast<uint32_t>(stream.avail_out);
        if (result == LZMA_STREAM_END)
            m_Decoder->ended = true;
        if (produced == 0)
            return;
        StoreDecompressed(produced);
        m_ProcessedSize.store(processed + produced, std::memory_order_release);
        if (HasError() || m_Decoder->ended)
            return;
    }
}

void CompressedFileStream::EndOfStream()
{
    FreeDecoder();
}

/*
 * Builds the bytes of a "smpl" chunk from SamplerData: the 8-byte header with the body's size, the
 * fixed fields, then one forward-loop record per loop, each copied into the vector byte for byte;
 * SamplePeriod turns a rate into nanoseconds per frame.
 */
#include "wave/SamplerChunk.h"

#include "wave/RiffFile.h"

namespace {

constexpr uint32_t kForwardLoop = 0;

template <typename Record>
void Append(std::vector<uint8_t>& bytes, const Record& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    // Copies the record as it lies in memory, so the layout of its LeUInt fields is the layout in
    // the file.
    bytes.insert(bytes.end(), p, p + sizeof record);
}

}  // namespace

uint32_t SamplePeriod(uint32_t rate)
{
    // Integer division drops the fraction: 44100 Hz gives 22675; a rate of 0 gives 0 instead of
    // dividing by zero.
    return rate != 0 ? 1000000000u / rate : 0;
}

std::vector<uint8_t> SamplerChunkBytes(const SamplerData& data)
{
    const auto loops = static_cast<uint32_t>(data.loops.size());
    // Counts only the body behind the header: 36 bytes plus 24 per loop, so one loop gives 60.
    const uint32_t size =
        static_cast<uint32_t>(sizeof(SamplerChunkFields) + sizeof(SamplerLoopFields) * loops);

    std::vector<uint8_t> bytes;
    bytes.reserve(sizeof(RiffChunkHeader) + size);
    Append(bytes, RiffChunkHeader{LeUInt32(MakeFourCC("smpl")), LeUInt32(size)});
    SamplerChunkFields fields{};
    fields.samplePeriod.Set(data.samplePeriod);
    fields.unityNote.Set(data.unityNote);
    fields.loopCount.Set(loops);
    Append(bytes, fields);
    for (const SamplerLoop& loop : data.loops) {
        SamplerLoopFields record{};
        record.cueId.Set(loop.cueId);
        record.type.Set(kForwardLoop);
        record.start.Set(loop.start);
        record.end.Set(loop.end);
        record.playCount.Set(loop.playCount);
        Append(bytes, record);
    }
    return bytes;
}

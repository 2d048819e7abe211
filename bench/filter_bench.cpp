// Times the filter as a host calls it: PV_Import of a Word document held in global memory, PV_Export of a host
// document block into global memory. The documents are made up here (documents.h) and written by the filter itself
// once, before any timing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "documents.h"
#include "pvword/pvword.h"

namespace pvbench {
namespace {

// A block of global memory that holds a copy of the bytes, freed with the holder.
class GlobalCopy {
public:
    explicit GlobalCopy(std::span<const uint8_t> bytes) : m_handle(GlobalAlloc(GMEM_MOVEABLE, bytes.size())) {
        if (m_handle == nullptr) throw std::bad_alloc();
        std::memcpy(GlobalLock(m_handle), bytes.data(), bytes.size());
        GlobalUnlock(m_handle);
    }
    ~GlobalCopy() { GlobalFree(m_handle); }
    GlobalCopy(const GlobalCopy&) = delete;
    GlobalCopy& operator=(const GlobalCopy&) = delete;

    HGLOBAL Handle() const { return m_handle; }

private:
    HGLOBAL m_handle;
};

std::vector<uint8_t> TakeGlobal(HGLOBAL block) {
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    std::vector<uint8_t> copy(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

// The Word document of a host block, as the filter writes it; null on failure.
HGLOBAL Export(HGLOBAL hostBlock) {
    HGLOBAL written = nullptr;
    uint32_t size = 0;
    if (PV_Export(hostBlock, PV_NO_FILE, &written, nullptr, &size) != PV_OK) return nullptr;
    return written;
}

// The host block that the filter reads from a Word document; null on failure.
HGLOBAL Import(HGLOBAL document) {
    uint64_t slot = PV_INTERFACE_VERSION;
    if (PV_Import(document, PV_NO_FILE, nullptr, &slot, nullptr, 0) != PV_OK) return nullptr;
    return reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(slot));
}

// A made-up document as a Word file and as the host block that reading that file gives.
struct Sample {
    std::unique_ptr<GlobalCopy> file;
    std::unique_ptr<GlobalCopy> hostBlock;
    size_t fileSize = 0;
};

const Sample& SampleOf(Kind kind, unsigned scale) {
    static std::mutex mutex;
    static std::map<std::pair<Kind, unsigned>, Sample> samples;
    const std::lock_guard lock(mutex);
    Sample& sample = samples[{kind, scale}];
    if (sample.file) return sample;
    const pvword::Bytes made = MakeDocument(kind, scale).Serialize();
    const GlobalCopy madeBlock(made);
    const HGLOBAL written = Export(madeBlock.Handle());
    if (written == nullptr) throw std::runtime_error(std::string("cannot write the ") + NameOf(kind) + " document");
    const std::vector<uint8_t> file = TakeGlobal(written);
    sample.file = std::make_unique<GlobalCopy>(file);
    sample.fileSize = file.size();
    const HGLOBAL read = Import(sample.file->Handle());
    if (read == nullptr) throw std::runtime_error(std::string("cannot read the ") + NameOf(kind) + " document");
    sample.hostBlock = std::make_unique<GlobalCopy>(TakeGlobal(read));
    return sample;
}

void Count(benchmark::State& state, const Sample& sample) {
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.fileSize));
    state.counters["file_kB"] = static_cast<double>(sample.fileSize) / 1000;
}

// Times one call on the sample: `call` makes a block of global memory, which is freed, or gives null when it fails.
template <class Call>
void TimeCall(benchmark::State& state, const Sample& sample, Call call, const char* failure) {
    for (auto _ : state) {
        const HGLOBAL made = call(sample);
        if (made == nullptr) return state.SkipWithError(failure);
        GlobalFree(made);
    }
    Count(state, sample);
}

void BM_Import(benchmark::State& state, Kind kind, unsigned scale) {
    TimeCall(
        state, SampleOf(kind, scale), [](const Sample& sample) { return Import(sample.file->Handle()); },
        "the import failed");
}

void BM_Export(benchmark::State& state, Kind kind, unsigned scale) {
    TimeCall(
        state, SampleOf(kind, scale), [](const Sample& sample) { return Export(sample.hostBlock->Handle()); },
        "the export failed");
}

// Read and written again, as a host opens and saves a document; with several threads, each does its own.
void BM_RoundTrip(benchmark::State& state, Kind kind, unsigned scale) {
    TimeCall(
        state, SampleOf(kind, scale),
        [](const Sample& sample) {
            const HGLOBAL block = Import(sample.file->Handle());
            const HGLOBAL written = block == nullptr ? nullptr : Export(block);
            GlobalFree(block);
            return written;
        },
        "the round trip failed");
}

void Register() {
    for (const Kind kind : {Kind::kProse, Kind::kTables, Kind::kLinks, Kind::kPictures, Kind::kLetter}) {
        const std::string name = NameOf(kind);
        const std::vector<unsigned> scales = kind == Kind::kLetter ? std::vector<unsigned>{1} : std::vector{1u, 10u};
        for (const unsigned scale : scales) {
            const std::string suffix = kind == Kind::kLetter ? name : name + "-" + std::to_string(scale) + "x";
            benchmark::RegisterBenchmark(("Import/" + suffix).c_str(), BM_Import, kind, scale)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Export/" + suffix).c_str(), BM_Export, kind, scale)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Kind kind : {Kind::kLetter, Kind::kProse}) {
        benchmark::RegisterBenchmark((std::string("RoundTrip/") + NameOf(kind)).c_str(), BM_RoundTrip, kind, 1u)
            ->Unit(benchmark::kMicrosecond)
            ->Threads(1)
            ->Threads(8)
            ->UseRealTime();
    }
}

}  // namespace
}  // namespace pvbench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    pvbench::Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

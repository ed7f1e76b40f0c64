// Settings store costs on a real file: a write is one committed, synced transaction; a read is one
// prepared lookup.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// A store file in a fresh temporary directory, removed afterwards.
struct TempStore {
    TempStore() {
        std::string tmpl = (fs::temp_directory_path() / "ravelock-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
        engine::Log::setStderr(false);
        store.open((fs::path(dir) / "settings.db").string());
        engine::Log::setStderr(true);
    }
    ~TempStore() {
        store.openInMemory();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
    engine::SettingsStore store;
};

void BM_StoreWriteInt(benchmark::State& state) {
    TempStore t;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store.setInt("TotalPoints", ++i));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteInt);

void BM_StoreReadInt(benchmark::State& state) {
    TempStore t;
    for (int k = 0; k < 100; ++k) t.store.setInt("car" + std::to_string(k), k);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store.getInt("car17", -1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreReadInt);

}  // namespace

// Reading the preferences file: 15,000 and 150,000 printer profiles (170 kB
// and 1.7 MB), parsed from memory. A reader linear in the file's size runs
// ten times the instructions for ten times the groups (callgrind: 102 and
// 1013 million), and somewhat more than ten times as long for the cache
// misses of the larger; one that looked each group up by a walk over those
// before took 10 s a read of the larger. scripts/bench prints the ratio.
#include <benchmark/benchmark.h>

#include <string>

#include "output/preferences_file.h"

namespace {

std::string ManyProfiles(int count) {
  std::string text =
      "; FLTK preferences file format 1.0\n; vendor: didovavuz\n; application: didovavuz\n";
  for (int i = 0; i < count; ++i)
    text += "\n[./printers/p" + std::to_string(i) + "]\n\nx:250\ny:180\n";
  return text;
}

void ReadProfiles(benchmark::State& state) {
  const std::string text = ManyProfiles(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Preferences prefs = ParsePreferences(text);
    benchmark::DoNotOptimize(prefs.groups.data());
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) *
                          static_cast<long long>(text.size()));
}
BENCHMARK(ReadProfiles)
    ->Name("Preferences/Read")
    ->Arg(15000)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Reading a 1000-entry player list reply through the typed accessors, next
// to bare lookups of the same fields.
#include <benchmark/benchmark.h>

#include "platform/foundation/ValueAccess.h"

namespace {

// The entries mix what a reply can hold: "connected" is a number kept as text, "volume" a double
// and "isplaying" a null, so both benchmarks have conversions to do. For i = 95 the playerid ends
// in 10 + 95 % 90 = 15, power is 95 % 2 = 1 and volume is 40 + 95 % 60 = 75.
yarvo::Value makeReply() {
  yarvo::Value loop = yarvo::Value::array();
  for (int i = 0; i < 1000; ++i) {
    loop.push_back({{"playerid", "00:04:20:12:34:" + std::to_string(10 + i % 90)},
                    {"name", "Player " + std::to_string(i)},
                    {"model", "baby"},
                    {"power", i % 2},
                    {"connected", "1"},
                    {"isplaying", nullptr},
                    {"volume", 40.0 + i % 60}});
  }
  return {{"count", 1000}, {"players_loop", loop}};
}

void BM_Accessors(benchmark::State& state) {
  const yarvo::Value reply = makeReply();
  for (auto _ : state) {
    int64_t sum = 0;
    const yarvo::Value* loop = yarvo::arrayForKey(reply, "players_loop");
    for (size_t i = 0; loop && i < loop->size(); ++i) {
      const yarvo::Value* p = yarvo::dictionaryAtIndex(*loop, i);
      if (!p) continue;
      sum += yarvo::intForKey(*p, "power") + yarvo::intForKey(*p, "connected") + yarvo::intForKey(*p, "volume");
      sum += static_cast<int64_t>(yarvo::stringForKey(*p, "name").value_or("").size());
      sum += yarvo::nonNullObjextForKey(*p, "isplaying") ? 1 : 0;
    }
    // Nothing else reads the sum; without this the optimiser could drop the work being measured.
    benchmark::DoNotOptimize(sum);
  }
  // Counts players, not replies, so the 1000 has to match the loop in makeReply.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Accessors);

// Adds up the same fields with each type known beforehand: text goes through stoi, which throws on
// text without a number, and the volume is cut to an integer by the cast.
void BM_BareLookups(benchmark::State& state) {
  const yarvo::Value reply = makeReply();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& p : reply["players_loop"]) {
      sum += p["power"].get<int>() + std::stoi(p["connected"].get<std::string>()) +
             static_cast<int>(p["volume"].get<double>());
      sum += static_cast<int64_t>(p["name"].get_ref<const std::string&>().size());
      sum += p["isplaying"].is_null() ? 0 : 1;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BareLookups);

}  // namespace

BENCHMARK_MAIN();

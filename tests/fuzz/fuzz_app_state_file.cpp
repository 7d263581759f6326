// The app-state file as a start finds it on disk: read, used, written back
// and read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/foundation/AppStateStore.h"

namespace {

// One folder per process, removed by the system's temporary-file cleaning.
const std::string& folder() {
  static const std::string path = [] {
    std::string pattern = "/tmp/yarvo-fuzz-appstate-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    return std::string(made);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarvo::fuzz::quietLog();
  const std::string path = folder() + "/state.json";
  std::remove((path + ".damaged").c_str());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::optional<yarvo::Value> first;
  {
    yarvo::platform::AppStateStore store(path);
    first = store.get("server_URL");
    store.set("openTab", yarvo::Value("settings"));
    if (!store.flush()) std::abort();
  }
  yarvo::platform::AppStateStore again(path);
  // What was read is what the written file holds.
  if (again.get("server_URL") != first) std::abort();
  if (again.get("openTab") != yarvo::Value("settings")) std::abort();
  return 0;
}

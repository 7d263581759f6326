/*
 * Finds the application's folders, reads and replaces whole files, and looks up resource files by
 * name. The folders are worked out from the environment on first use and kept until reset, while
 * the resource folder is looked up on each call. File operations report failure through their
 * return value.
 */
#include "platform/foundation/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>

#include "platform/foundation/ValueAccess.h"

namespace yarvo::platform {

namespace fs = std::filesystem;

namespace {

std::mutex& pathMutex() {
  static std::mutex m;
  return m;
}

struct Roots {
  // While false, the next use works the folders out again; reset relies on this.
  bool ready = false;
  std::string documents, caches, temp, config;
};

Roots& roots() {
  static Roots r;
  return r;
}

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return v && *v ? std::string(v) : fallback;
}

const Roots& ensureRoots() {
  std::lock_guard lock(pathMutex());
  Roots& r = roots();
  if (r.ready) return r;
  const char* home = std::getenv("YARVO_HOME");
  // YARVO_HOME=/t gives /t/documents, /t/cache, /t/tmp and /t/config; the XDG variables are then
  // not looked at.
  if (home && *home) {
    const std::string base(home);
    r.documents = base + "/documents";
    r.caches = base + "/cache";
    r.temp = base + "/tmp";
    r.config = base + "/config";
  } else {
    const std::string userHome = envOr("HOME", "/tmp");
    r.documents = envOr("XDG_DATA_HOME", userHome + "/.local/share") + "/yarvo";
    r.caches = envOr("XDG_CACHE_HOME", userHome + "/.cache") + "/yarvo";
    r.config = envOr("XDG_CONFIG_HOME", userHome + "/.config") + "/yarvo";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Without a runtime folder the user id keeps users apart in the shared /tmp: user 1000 gets
    // /tmp/yarvo-1000.
    r.temp = runtime && *runtime ? std::string(runtime) + "/yarvo"
                                 : "/tmp/yarvo-" + std::to_string(static_cast<long>(getuid()));
  }
  for (const std::string* dir : {&r.documents, &r.caches, &r.temp, &r.config}) {
    std::error_code ec;
    // An error is not reported here; writeAtomically tries again to create a missing parent
    // folder.
    fs::create_directories(*dir, ec);
  }
  r.ready = true;
  return r;
}

}  // namespace

namespace paths {

std::string documentsDir() { return ensureRoots().documents; }
std::string cachesDir() { return ensureRoots().caches; }
std::string tempDir() { return ensureRoots().temp; }
std::string configDir() { return ensureRoots().config; }

std::string safeFileName(const std::string& outsideText) { return getSHA1Hash(outsideText); }

bool isPlainFileName(const std::string& name) {
  // A NUL is refused because C calls such as open would end the name there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // "/a" and "/a/" joined with "b" both give "/a/b".
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

void reset() {
  std::lock_guard lock(pathMutex());
  roots() = Roots{};
}

}  // namespace paths

namespace files {

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  // For an empty file this sets the fail state of buffer, not the bad state of in, so the answer
  // is an empty text and not nullopt.
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

namespace {
std::atomic<bool> g_failNextWrite{false};

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

std::function<void(const std::string&)>& beforeReplaceHook() {
  // Never destroyed, so a thread still writing while the process ends can use it.
  static auto* hook = new std::function<void(const std::string&)>;
  return *hook;
}
}  // namespace

void failNextWriteForTesting() { g_failNextWrite = true; }

void setBeforeReplaceHookForTesting(std::function<void(const std::string& path)> hook) {
  std::lock_guard lock(hookMutex());
  beforeReplaceHook() = std::move(hook);
}

bool writeAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  // Builds the message from errno, so a caller that cleans up first must put errno back before
  // calling it.
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

  static std::mt19937_64 rng{std::random_device{}()};
  static std::mutex rngMutex;
  uint64_t salt;
  {
    std::lock_guard lock(rngMutex);
    salt = rng();
  }
  const std::string temp = path + ".tmp-" + std::to_string(salt);
  // O_EXCL refuses a file that already exists, so two writers cannot share a temporary one. The
  // mode 0600 stays with the file through the rename, so the target is readable by its owner only.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot create " + temp);
  size_t written = 0;
  // Read and cleared in one step, so a single call takes the injected failure.
  const bool injectFailure = g_failNextWrite.exchange(false);
  while (written < bytes.size()) {
    // write may take fewer bytes than asked, so each round goes on from written. With the injected
    // failure and 10 bytes, the first round writes 5 and the second fails with ENOSPC.
    const size_t chunk = injectFailure ? bytes.size() / 2 : bytes.size() - written;
    const ssize_t n = injectFailure && written > 0 ? (errno = ENOSPC, -1)
                                                   : ::write(fd, bytes.data() + written, chunk);
    if (n < 0 || (injectFailure && n == 0)) {
      if (errno == EINTR) continue;
      // close and unlink may change errno, which the message still needs.
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("cannot write " + path);
    }
    written += static_cast<size_t>(n);
  }
  // Has to come before the rename; otherwise a crash could leave the target's name on a file whose
  // bytes never reached the disk.
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot flush " + path);
  }
  ::close(fd);
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(hookMutex());
    // Copied, so the hook runs without the mutex and may set another hook.
    hook = beforeReplaceHook();
  }
  if (hook) hook(path);
  // The temporary file is in the target's folder, so the rename replaces the target in one step
  // and readers find either the old or the new content.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace " + path);
  }
  // Make the rename itself durable.
  const std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  // The new content is already in place here, so a folder that cannot be opened does not turn the
  // write into a failure.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool ensureDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories answers false for a folder that already exists, so the result comes from
  // this check instead.
  return fs::is_directory(path, ec);
}

}  // namespace files

namespace resources {

std::string directory() {
  const char* env = std::getenv("YARVO_RESOURCES");
  if (env && *env) return env;
  std::error_code ec;
#ifdef YARVO_RESOURCE_DIR
  if (fs::is_directory(YARVO_RESOURCE_DIR, ec)) return YARVO_RESOURCE_DIR;
#endif
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Two steps up drop the program's name and its folder: /opt/y/bin/app gives /opt/y/share/yarvo.
  if (!ec) return (exe.parent_path().parent_path() / "share" / "yarvo").string();
  return "resources";
}

std::optional<std::string> path(const std::string& name) {
  // Two dots in a row are refused anywhere, so "a..b.txt" is not found either; a subfolder as in
  // "img/a.png" is allowed.
  if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  const std::string p = paths::join(directory(), name);
  if (!files::exists(p)) return std::nullopt;
  return p;
}

std::optional<std::string> read(const std::string& name) {
  auto p = path(name);
  if (!p) return std::nullopt;
  return files::read(*p);
}

}  // namespace resources

}  // namespace yarvo::platform

#pragma once

#include <functional>
#include <optional>
#include <string>

namespace yarvo::platform {

// Where the application keeps its files. With YARVO_HOME set, everything
// lives below that one folder (tests use it); otherwise under the XDG
// directories. Folders are created on first use. Thread-safe.
namespace paths {

std::string documentsDir();  // stored master lists, string table cache
std::string cachesDir();     // artwork caches
std::string tempDir();       // short-lived files
std::string configDir();     // app state, services file

// A file name made from outside data (a URL, an id): hashed, so it is always
// one plain name inside the folder it is joined to.
std::string safeFileName(const std::string& outsideText);

// True for a plain file name (no separators, not "." or "..", not empty).
bool isPlainFileName(const std::string& name);

std::string join(const std::string& dir, const std::string& name);

// Re-reads the environment (tests that change YARVO_HOME call it).
void reset();

}  // namespace paths

// Reading and writing whole files.
namespace files {

std::optional<std::string> read(const std::string& path);

// Writes through a temporary file in the same folder, flushed to disk, then
// renamed over the target, so a crash or a full disk leaves the previous
// file intact. On failure answers false and the reason in error.
bool writeAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Removes the file; a missing file is not an error.
bool remove(const std::string& path);
bool exists(const std::string& path);
bool rename(const std::string& from, const std::string& to);
bool ensureDirectory(const std::string& path);

// Tests: makes the next writeAtomically fail after writing half its bytes,
// as a full disk would.
void failNextWriteForTesting();
// Tests: called by writeAtomically, on the writing thread, after the
// temporary file is complete and before it replaces the target (null: none).
void setBeforeReplaceHookForTesting(std::function<void(const std::string& path)> hook);

}  // namespace files

// Resource files of the application, by name ("strings.txt", images, sounds).
namespace resources {

// The folder holding the resources: YARVO_RESOURCES when set, else the
// source tree's resources folder, else <prefix>/share/yarvo beside the binary.
std::string directory();
std::optional<std::string> path(const std::string& name);
std::optional<std::string> read(const std::string& name);

}  // namespace resources

}  // namespace yarvo::platform

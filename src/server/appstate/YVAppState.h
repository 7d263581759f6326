#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace yarvo {

// The application-wide state that the model needs: the app-state store, the
// application's data files, the global string table and the device's
// identity texts. These are class operations of the application delegate;
// the delegate (src/app) derives from this class, so the shell calls them
// by the delegate's name while the model reaches them here without knowing
// the shell.
//
// Keys: a text key lives in the persistent store (with its registered
// defaults); a number key lives in memory for the model context's life only. Any other
// key, and a null key or value, is ignored. The store may be used from any
// thread; the string table and the data files from the main thread.
class YVAppState {
 public:
  // --- app-state store ---
  static void addAppState(const Value& value, const Value& key, bool andStore);
  static void addAppState(const Value& value, const Value& key);
  // The value, or null when there is none (also for a null key).
  static Value getAppStateForKey(const Value& key);
  // Whether a switch setting is on (its stored value read as a boolean:
  // "1", a true number, "yes"); off when nothing is stored.
  static bool switchIsOn(const Value& key);
  static void removeAppStateForKey(const Value& key, bool andStore);
  static void removeAppStateForKey(const Value& key);
  // Registers defaults that text keys read while nothing is stored.
  static void registerDefaults(const Value& defaults);
  // Writes the persistent store to disk; false when that failed (logged).
  static bool storeAppStates();

  // --- identity ---
  // This installation's identifier without "-", made once.
  static std::string UUID();
  // This device's MAC text in lower case; "00:00:00:00:00:00" until known.
  static std::string MAC();
  static void setMAC(const std::string& mac);

  // --- application data files, plain names inside the documents folder ---
  static bool writeApplicationData(const std::string& data, const std::string& fileName);
  static std::optional<std::string> applicationDataFromFile(const std::string& fileName);
  // The same for a reload: a file that is not there (as on a first start)
  // is nothing, silently; one that is there and cannot be read is logged
  // as "Data file not returned.".
  static std::optional<std::string> reloadApplicationData(const std::string& fileName);
  static void deleteApplicationDataFile(const std::string& fileName);
  // Flushes the store and writes the string table to "YVCacheDict"; false
  // when either write failed (logged; the previous files stay intact).
  static bool storeAppData();
  // Imports the legacy state file, lets the settings announce and register
  // their defaults (through the shell), and merges the cached string table;
  // true when the cached table was loaded.
  static bool reloadAppData();

  // --- global string table ---
  // The table's text for the token when it is a non-empty string, else the
  // default unchanged.
  static std::string globalDictString(const std::string& token, const std::string& defaultText);
  static void removeGlobalDictStrings(const std::vector<std::string>& tokens);
  static void removeGlobalDictString(const std::string& token);
  static const Value& globalDict();
  // Fills the table from the resource "strings.txt" for the device language.
  static void parseTXT2GlobalDict4CurrentLanguage();
  // The device language code: the first preferred language, upper case, cut
  // to two characters; "EN" when there is none.
  static std::string deviceLanguageCode();
  // Reply action of the server's "getstring" request.
  static void addGlobalDictComet(const Value& reply);
  // Adds every entry (null values skipped), then tells the shell, so Now
  // Playing re-initialises.
  static void addGlobalDict(const Value& dict);

  // The plug-in tokens that each new current server translates, and the
  // command that asks it for them (sent by the server's status refresh).
  static std::vector<std::string> pluginStringTokens();
  static Value pluginStringsCommand();

  // Whether the device runs applications in the background: a desktop
  // does. The shell may decide otherwise once, before the first connection
  // opens (the streaming connection's reconnect delay depends on it).
  static bool doesMultitask();
  static void setDoesMultitask(bool multitasks);

  // Start-up volume recorded by the shell; -1 when none.
  static double startupVolume();
  static void setStartupVolume(double volume);

 protected:
  YVAppState() = default;
};

}  // namespace yarvo

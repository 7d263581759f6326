/*
 * Manages the built-in player's switch and bitrate limits together with the rows and labels that
 * present them. Rows and labels sit in one BitrateTables part of the model context, which the
 * accessors share. The rows have keys and defaults from the start, so setDefaults can run first;
 * help texts and labels exist only after setDefaultTexts, and until then the label lookups find
 * nothing.
 */
#include "settings/BVSPlaybackSettingsBase.h"

#include <algorithm>

#include "platform/foundation/ValueAccess.h"
#include "server/ModelContext.h"
#include "server/appstate/YVAppState.h"
#include "settings/SettingsRow.h"

namespace yarvo {

namespace {

constexpr const char* kCommonDescription =
    "The Music Server can automatically convert your music files to MP3 on-the-fly to play back other formats "
    "than MP3.  It can also recompress your MP3 files to lower the bitrate of the data streamed to your player.  "
    "This is useful if you are connecting your player to the server across the Internet or are having "
    "intermittent problems using a wireless network.  You can choose the maximum bitrate that the Music Server "
    "will stream to your player.  MP3 songs encoded at a bitrate lower than the maximum bitrate won't be "
    "converted.";

// A part of the model context: the tables take their texts from the
// string table once.
struct BitrateTables {
  std::vector<SettingsRow> rows = {
      {"WiFi", "", "bitrateLimitWiFi", Value(0), "", false},
      {"Cellular", "", "bitrateLimitCell", Value(128), "", false},
  };
  std::map<int, std::string> labels;
  // The flag lives beside the tables it guards, so a fresh BitrateTables gets its texts again.
  bool textsSet = false;
};

BitrateTables& tables() { return ModelContext::instance().part<BitrateTables>(); }
std::vector<SettingsRow>& mutableBitrateTable() { return tables().rows; }
std::map<int, std::string>& mutableLabels() { return tables().labels; }

}  // namespace

const void* BVSPlaybackSettingsBase::classIdentity() {
  static const char identity = 0;
  return &identity;
}

void BVSPlaybackSettingsBase::executeSettingsKey(const std::string& key, int value) {
  announceSetting(classIdentity(), key, value);
}

void BVSPlaybackSettingsBase::enablePlayback(bool on) {
  executeSettingsKey("enablePlayback", on ? 1 : 0);
  YVAppState::addAppState(Value(on), "enablePlayback", true);
}

bool BVSPlaybackSettingsBase::playbackEnabled() {
  const Value v = YVAppState::getAppStateForKey("enablePlayback");
  return (v.is_number() || v.is_boolean()) && boolOf(&v);
}

void BVSPlaybackSettingsBase::setDefaults() {
  Value defaults = Value::object();
  for (const SettingsRow& row : mutableBitrateTable()) {
    defaults[row.key] = row.defaultValue;
    // Announces 0 for WiFi and 128 for cellular, both ahead of the single registration below.
    executeSettingsKey(row.key, int32Of(row.defaultValue));
  }
  YVAppState::registerDefaults(defaults);
}

const std::vector<SettingsRow>& BVSPlaybackSettingsBase::bitrateTable() { return mutableBitrateTable(); }

void BVSPlaybackSettingsBase::setDefaultTexts() {
  bool& done = tables().textsSet;
  // Later calls end here, so string table entries that change after the first call do not alter
  // the texts.
  if (done) return;
  done = true;
  const std::string common = YVAppState::globalDictString("SETUP_MP3BITRATE_DESC", kCommonDescription);
  auto& table = mutableBitrateTable();
  // The indexes rely on the row order in BitrateTables, WiFi first. Assigning here, before the
  // loop appends, gives each row its own opening sentence.
  table[0].help = "This setting determines the bitrate limit when using WiFi communication";
  table[1].help = "This setting determines the bitrate limit when using cellular communication";
  for (SettingsRow& row : table) row.help += "\n\n" + common;
  mutableLabels() = {{0, YVAppState::globalDictString("OFF", "Off")},
                     {64, " 64 kbps"},
                     {128, "128 kbps"},
                     {160, "160 kbps"},
                     {192, "192 kbps"},
                     {256, "256 kbps"},
                     {320, "320 kbps"}};
}

const std::map<int, std::string>& BVSPlaybackSettingsBase::rateLabels() { return mutableLabels(); }

std::string BVSPlaybackSettingsBase::labelForRate(int kbps) {
  // A rate outside the table, such as 96, yields an empty text rather than a made-up label.
  const auto it = mutableLabels().find(kbps);
  return it == mutableLabels().end() ? std::string() : it->second;
}

std::optional<int> BVSPlaybackSettingsBase::rateForLabel(const std::string& label) {
  for (const auto& [kbps, text] : mutableLabels()) {
    // The match is exact, leading blank included: " 64 kbps" gives 64, while "64 kbps" gives none.
    if (text == label) return kbps;
  }
  return std::nullopt;
}

std::vector<std::string> BVSPlaybackSettingsBase::sortedLabels() {
  std::vector<std::string> labels;
  for (const auto& entry : mutableLabels()) labels.push_back(entry.second);
  // This is a text sort, and the blank in " 64 kbps" is what puts it before "128 kbps"; without it
  // 64 would follow 320. The fallback "Off" comes last, because letters sort after digits.
  std::sort(labels.begin(), labels.end());
  return labels;
}

void BVSPlaybackSettingsBase::storeRate(const std::string& key, int kbps) {
  // Stored before it is announced, the reverse of enablePlayback, so a listener that reads the key
  // back gets the new rate.
  YVAppState::addAppState(Value(kbps), key, true);
  executeSettingsKey(key, kbps);
}

}  // namespace yarvo

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "menus/YVMenu.h"
#include "platform/foundation/Value.h"

namespace yarvo {

// The list model of a track menu (a playlist or an album opened from a
// server menu): rows that cannot be played one by one go, the playable
// rows (those with play parameters under paramsString) are numbered from 1
// in "playlistIndex" and counted. Numbers and count run over the pages of
// one request and start again with the next. Main thread only.
class YVTracksMenu : public YVMenu {
 public:
  // A track menu of the command (its parameters get "useContextMenu" 1 and
  // "userInterfaceIdiom" "Yarvo"); loads at once.
  static std::shared_ptr<YVTracksMenu> initWithCommand(const Value& command, const Value& menuId, int32_t sort,
                                                       ListAction action, size_t capacity);

  int32_t playableTracks() const override { return m_playableTracks; }
  void setPlayableTracks(int32_t count) { m_playableTracks = count; }
  // The row key of the play parameters: the base "play" action's
  // "itemsParams", else "params".
  const std::string& paramsString() const { return m_paramsString; }
  void setParamsString(const std::string& key) { m_paramsString = key; }

  // Rows that are no dictionary, "playall" rows and "itemplay" rows
  // without play parameters go; line breaks in the texts. Answers the
  // number removed.
  int32_t preprocessList(Value& rows) override;
  // Images and lines of the rows (until a row with an image), and the
  // numbers of the playable tracks.
  void analyzeList(Value& rows) override;

 protected:
  YVTracksMenu() = default;
  int32_t takePage(Value& data) override;

 private:
  int32_t m_playableTracks = 0;
  std::string m_paramsString = "params";
};

}  // namespace yarvo

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "menus/YVMenu.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "server/players/YVPlayerRef.h"

namespace yarvo {

class YVPlayer;
class YVServer;

// The home-menu master list: it owns the one "menustatus" subscription on
// the current server for the current player, merges the items the server
// pushes (and the reply of the menu query that follows the subscription)
// into the item table, and keeps watch: no menu 10 s after subscribing
// brings one query again, none 15 s after that a restart of the stream and
// a rebuild with the same server. A cycle without a menu makes the next
// one wait twice as long (up to ten minutes); a menu resets it.
//
// A player change drops every item of the table but the application's own
// and subscribes again for the new player. The master goes on a
// current-server change: it ends its subscription on its server and its
// delayed calls first. Made only by YVMenu::menusMaster. Main thread only.
class YVMenuMaster final : public YVMenu {
 public:
  static constexpr double kRetrySubscribeSeconds = 1;
  static constexpr double kRetryQuerySeconds = 5;
  static constexpr double kRetryAfterErrorSeconds = 5;
  static constexpr double kFirstWatchSeconds = 10;
  static constexpr double kSecondWatchSeconds = 15;
  static constexpr double kLongestWatchSeconds = 600;
  static constexpr double kStreamConnectedSeconds = 2;
  static constexpr double kPlayerChangeSeconds = 0.1;

  // Sort code 0x80000, room for 50, no command; follows the current
  // server's stream coming up and subscribes at once when it is up.
  static std::shared_ptr<YVMenuMaster> initMainWithTarget(ListAction action);
  ~YVMenuMaster() override;

  void subscribeMainMenu();
  void unSubscribeMainMenu();
  // The subscription's acknowledgement: the menu query.
  void doMenuStatus();
  void retrySubscribeMainMenu(const std::string& error);
  void _checkMainMenuFound();
  // A push on "/slim/menustatus": ["menustatus", player, verb, items...].
  void popMainList(const Value& message);
  // The reply of the menu query.
  void popMainListAsQuery(const Value& message);
  // The handlers of the push verbs; the data array of the push.
  void menucmd_add(const Value& data);
  void menucmd_remove(const Value& data);

  void announcePlayerChange(const std::shared_ptr<YVPlayer>& player);
  void notifyServerStreamConnected(const platform::Notification& notification);

  const std::shared_ptr<YVPlayer>& currentMenuPlayer() const { return m_currentMenuPlayer; }
  void setCurrentMenuPlayer(std::shared_ptr<YVPlayer> player) { m_currentMenuPlayer = std::move(player); }

  // Ends the subscription, the delayed calls and the registrations; the
  // master hears nothing more (it is going).
  void retire();

  // The process-wide watch: a menu arrived since the last subscription; the
  // watchdog has asked again once; full cycles without a menu.
  static bool found();
  static bool reload();
  static int watchdogCycles();
  // Tests start a process's watch afresh.
  static void resetWatchForTesting();

 private:
  class Listener;
  YVMenuMaster();
  double watchDelay(double base) const;
  YVPlayerRef menuPlayerRef() const;

  std::shared_ptr<YVPlayer> m_currentMenuPlayer;
  // The server the subscription was made on.
  std::weak_ptr<YVServer> m_subscribedServer;
  std::unique_ptr<Listener> m_listener;
  bool m_retired = false;
};

}  // namespace yarvo

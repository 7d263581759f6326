#pragma once

namespace yarvo {

class YVBaseList;

// The list events a target registered with a class's master notifiers
// receives: 0x1 new list data, 0x2 list complete. Both operations are
// optional; each does nothing unless overridden. The list is the master that
// changed; it lives at least for the call.
class ListAnnounce {
 public:
  static constexpr unsigned kListNew = 0x1;
  static constexpr unsigned kListComplete = 0x2;

  virtual ~ListAnnounce() = default;
  virtual void announceListNew(YVBaseList& list) { (void)list; }
  virtual void announceListComplete(YVBaseList& list) { (void)list; }
};

}  // namespace yarvo

#pragma once

#include <string>

#include "browse/YVListClass.h"

namespace yarvo {

// The class side of the albums model (YVAlbums): the albums master, the
// albums' registrations, and the handler of the master's completion.
// Main thread only.
class YVAlbumsClass : public YVListClass {
 public:
  explicit YVAlbumsClass(std::string listStoreFileName);

  // A master completed. Only the albums master itself queues its first
  // artwork: the class of a model built on the albums (the sorted albums)
  // inherits this handler, and its master's completion leaves it alone.
  void announceListComplete(YVBaseList& list) override;
  // Drops the albums master and tells the artwork service.
  void releaseMaster() override;
};

}  // namespace yarvo

#pragma once

// The gallery's demos of the browse screens: the root Albums screen with
// covers and its index, an artist's albums with "All Songs", New Music, a
// failed load's banner, the cache-progress overlay of a master that loads,
// and the dark style inside a Now Playing page. Their lists come from a
// canned library through the lists' loader factory, their covers are drawn
// here.

#include <vector>

#include <functional>
#include <string>

#include "browse/YVListLoader.h"
#include "gallery_structures.h"
#include "platform/foundation/Value.h"

namespace yarvo::gallery {

std::vector<StructureDemo> browseDemos();

// The lists' loader in the gallery: it answers each load on the next turn
// of the loop with the page its script makes of the command, or with a
// connection error while failing says so.
class GalleryLoader final : public YVListLoader {
 public:
  using Script = std::function<Value(const Value& command)>;
  explicit GalleryLoader(Script page, std::function<bool()> failing = nullptr);
  void setMenuCommand(const Value& command) override { m_command = command; }
  void setStartIncrement(int32_t, int32_t) override {}
  void setCountKey(const std::string&, const std::string&) override {}
  void setTarget(DataAction data, ErrorAction error) override {
    m_data = std::move(data);
    m_error = std::move(error);
  }
  void startLoading() override;
  void cancel() override { m_busy = false; }
  bool busy() const override { return m_busy; }

 private:
  Script m_page;
  std::function<bool()> m_failing;
  Value m_command;
  DataAction m_data;
  ErrorAction m_error;
  bool m_busy = false;
};

// The loaders the gallery's lists get from now on (each demo chooses its
// own before making its screens), and the same as GalleryLoaders of a
// script.
void useLoaders(YVListLoader::Factory factory);
void useLoaderScript(GalleryLoader::Script page, std::function<bool()> failing = nullptr);
// The loaders of the gallery's lists: made by the factory chosen last (a
// parameter of the gallery's model context; none before a choice).
YVListLoader::Factory browseLoaders();

// The canned library's album number i (ids from 1), and its covers in the
// artwork memory cache.
Value browseAlbum(int i);
void cacheBrowseCovers();
// Lets the lists' pages arrive and their sorts hand back before the
// screen on top of the navigation root is drawn, with the covers cached.
void settleBrowse(platform::ui::Window& window, platform::ui::ViewController& root);

}  // namespace yarvo::gallery

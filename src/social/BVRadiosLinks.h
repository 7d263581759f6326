#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace yarvo {

// The internet-radio screen's class operations on links, model half: links
// made server-playable (with the play button of their service), an item's
// link found, checked and turned back into a public page for sharing, and
// the radio screen's two image tables. The screens' half (menus, sharing
// texts, images) is BVRadiosMenus in ui/, which the radio screen extends,
// so that callers name them all as operations of BVRadios.
//
// Playable-link data: {"url": the playable link, "icon": the image file of
// the service's play button (absent when the table has none), "blockAdd"
// and "blockPlayNext": "1" for links that must not be added or inserted}.
// Share-link data: {"url": the public link, "icon": the image file of the
// service}. Images are named by their resource file. Main thread only.
class BVRadiosLinks {
 public:
  // The service icons by service command (43 keys) and the play buttons by
  // service (17 keys), as resource image file names.
  static const std::map<std::string, std::string>& serviceIcons();
  static const std::map<std::string, std::string>& playButtons();
  // A row without a usable icon, and the search mark of text rows.
  static constexpr const char* kRadioIcon = "radioicon.png";
  static constexpr const char* kSearchMark = "SearchMore.png";

  // Gives a scheme-less text "http://": with conditional set, a text with a
  // ":" stays as it is; with it clear, a text that begins with a scheme and
  // "://" stays. Nothing for an empty text.
  static std::optional<std::string> _addHTTP(const std::string& text, bool conditional);
  // The playable-link data of a link found anywhere, or nothing when the
  // server could not play it. A web link of a service whose host is not
  // configured counts as a link of an unknown site; links to local files,
  // data, scripts and blank pages are never playable. A link of the
  // sound-sharing site is checked synchronously (the main loop turns
  // meanwhile, up to the checker's time limit).
  static std::optional<Value> parsePlaybackURLString(const std::string& link);

  // The link of an item: its "url", its "favorites_url", that of its
  // parameters ("params", or the key its "itemsParams" names), or that of
  // its "presetParams".
  static std::optional<std::string> findUrl(const Value& item);
  // Whether the item has a link that a synchronous check finds to be music
  // (the main loop turns meanwhile, up to the checker's time limit).
  static bool hasValidURL(const Value& item);

  // The public page of a link for sharing, or nothing: links into the
  // user's own server and the cloud service stay private, and services
  // without a configured host have no page.
  static std::optional<Value> createLinkShareData(const std::string& link);
  // The same; the callback is not used.
  static std::optional<Value> createLinkShareData(const std::string& link, const void* callback);
  // The share link of an item: the "url" of the share-link data of its
  // link (findUrl), or nothing.
  static std::optional<std::string> shareLinkOf(const Value& item);

  // {"url": the link, "icon": the table's image of the key, when it has one}.
  static Value linkData(const std::string& url, const std::map<std::string, std::string>& images,
                        const std::string& key);

 protected:
  BVRadiosLinks() = default;
};

}  // namespace yarvo

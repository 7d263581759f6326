#pragma once

// Between URL and the platform code that needs the Qt form; included only
// by the platform's own sources.

#include <QUrl>

#include "platform/net/URL.h"

namespace yarvo::platform::net {

struct UrlAccess {
  static const QUrl& qurl(const URL& url);
  static URL fromQUrl(const QUrl& url);
};

}  // namespace yarvo::platform::net

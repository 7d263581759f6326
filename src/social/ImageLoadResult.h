#pragma once

#include <memory>
#include <string>

#include "platform/net/Image.h"
#include "platform/net/URL.h"

namespace yarvo {

// A picture loaded from the web, with the link it came from (the image is
// null while it has not loaded). Made on one thread and handed to
// another, never used by two at once.
class ImageLoadResult {
 public:
  ImageLoadResult() = default;
  ImageLoadResult(platform::net::URL link, std::shared_ptr<const platform::Image> image)
      : m_link(std::move(link)), m_image(std::move(image)) {}
  virtual ~ImageLoadResult() = default;

  const platform::net::URL& link() const { return m_link; }
  void setLink(platform::net::URL link) { m_link = std::move(link); }
  const std::shared_ptr<const platform::Image>& image() const { return m_image; }
  void setImage(std::shared_ptr<const platform::Image> image) { m_image = std::move(image); }

  virtual std::string description() const;

 protected:
  std::string fieldsDescription() const;

 private:
  platform::net::URL m_link;
  std::shared_ptr<const platform::Image> m_image;
};

}  // namespace yarvo

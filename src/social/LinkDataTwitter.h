#pragma once

#include <optional>
#include <string>

#include "social/LinkData.h"

namespace yarvo {

// One link of a tweet. Its tag is a random 32-bit number, so that the
// manager can find the tweet again. Main thread only.
class LinkDataTwitter final : public LinkData {
 public:
  LinkDataTwitter();

  const std::optional<std::string>& twitterId() const { return m_twitterId; }
  void setTwitterId(std::optional<std::string> id) { m_twitterId = std::move(id); }
  // When the tweet was sent, in seconds since 1970.
  const std::optional<double>& dateSent() const { return m_dateSent; }
  void setDateSent(std::optional<double> seconds) { m_dateSent = seconds; }
  // The tweet's text.
  const std::optional<std::string>& message() const { return m_message; }
  void setMessage(std::optional<std::string> message) { m_message = std::move(message); }
  const std::optional<std::string>& author() const { return m_author; }
  void setAuthor(std::optional<std::string> author) { m_author = std::move(author); }
  const platform::net::URL& authorPicture() const { return m_authorPicture; }
  void setAuthorPicture(platform::net::URL url) { m_authorPicture = std::move(url); }

  std::string description() const override;
  // "Tweet: " with the author and the sent date (medium date, relative
  // where the locale has words such as today, and short time).
  std::string getOrigin() const override;

  // The sent date as the rows show it (medium date, relative where the
  // locale has words for it, short time), "none" without one.
  std::string dateText() const;

 private:
  std::optional<std::string> m_twitterId;
  std::optional<double> m_dateSent;
  std::optional<std::string> m_message;
  std::optional<std::string> m_author;
  platform::net::URL m_authorPicture;
};

}  // namespace yarvo

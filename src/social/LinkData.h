#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/net/URL.h"

namespace yarvo {

// One link under examination and, once checked, what the check found. The
// caller sets the link and its tag; the link checker fills the rest and
// hands the record back. Main thread only.
class LinkData {
 public:
  LinkData() = default;
  virtual ~LinkData() = default;

  // The link under examination (invalid for a text that is no URL).
  const platform::net::URL& contentUrl() const { return m_contentUrl; }
  void setContentUrl(platform::net::URL url) { m_contentUrl = std::move(url); }
  // An answer or an error came back, or the patterns or the cache decided.
  bool urlChecked() const { return m_urlChecked; }
  void setUrlChecked(bool checked) { m_urlChecked = checked; }
  // Why the request failed, when it did.
  const std::optional<std::string>& checkError() const { return m_checkError; }
  void setCheckError(std::optional<std::string> error) { m_checkError = std::move(error); }
  // At least one redirect was followed.
  bool redirected() const { return m_redirected; }
  void setRedirected(bool redirected) { m_redirected = redirected; }
  // Where the link led: the address of the last answer, the music link met
  // on the way, or the link itself when decided without a request.
  const platform::net::URL& finalUrl() const { return m_finalUrl; }
  void setFinalUrl(platform::net::URL url) { m_finalUrl = std::move(url); }
  // The link leads to music.
  bool musicUrl() const { return m_musicUrl; }
  void setMusicUrl(bool music) { m_musicUrl = music; }
  // The music answer's length in bytes: 0 until known, -1 when music was
  // recognised without a usable length.
  int64_t musicLength() const { return m_musicLength; }
  void setMusicLength(int64_t length) { m_musicLength = length; }
  // The caller's tag, carried through the check unchanged.
  const Value& theId() const { return m_theId; }
  void setTheId(Value id) { m_theId = std::move(id); }

  // One line for the log.
  virtual std::string description() const;
  // Where the link came from, briefly.
  virtual std::string getOrigin() const;

 protected:
  // The fields of the base, as every description ends.
  std::string fieldsDescription() const;
  static std::string describe(const platform::net::URL& url);

 private:
  platform::net::URL m_contentUrl;
  bool m_urlChecked = false;
  std::optional<std::string> m_checkError;
  bool m_redirected = false;
  platform::net::URL m_finalUrl;
  bool m_musicUrl = false;
  int64_t m_musicLength = 0;
  Value m_theId;
};

}  // namespace yarvo

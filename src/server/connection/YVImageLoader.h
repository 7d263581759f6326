#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Action.h"
#include "platform/net/Image.h"
#include "server/connection/YVJSONRPCRequest.h"

namespace yarvo {

// Fetches one image from a server by HTTP GET and hands the decoded image
// to its action. The path is resolved against the server's JSON-RPC
// address, so "/..." addresses the server's root and a full URL stands for
// itself (the server's credential still goes only to the server's own host
// and port).
//
// Outcomes: the action gets the image; a reply that is no image gives the
// error action "[ERR]" (the text alone), or, without an error action, the
// action with null. A reply above kMaxImageBytes is cut off and reported
// the same way as "[ERR] Image too large." (kinds may set a lower cap,
// maxImageBytes). Connection failures and
// statuses are reported as by YVJSONRPCRequest, with the loader. Main
// thread only.
class YVImageLoader : public YVJSONRPCRequest {
 public:
  using ImageAction = platform::Action<const std::shared_ptr<const platform::Image>&>;

  static constexpr size_t kMaxImageBytes = 16 * 1024 * 1024;

  // The path's size marker is replaced by the 960 by 960 size text.
  static std::shared_ptr<YVImageLoader> initWithServer(const std::shared_ptr<YVServer>& server,
                                                       const std::string& path, bool persistant);
  static std::shared_ptr<YVImageLoader> initWithServer(const std::shared_ptr<YVServer>& server,
                                                       const std::string& path);
  static std::shared_ptr<YVImageLoader> ImageLoaderWithServer(const std::shared_ptr<YVServer>& server,
                                                              const std::string& path);

  // Every "{resizeParams}" of the path, or else every "_0x0_f", replaced by
  // the size text "_<width>x<height>_f"; any other path unchanged.
  static std::string resizedPath(const std::string& path, int width, int height);

  void setTarget(ImageAction action, YVErrorAction errorAction);
  const std::string& path() const { return m_imagePath; }
  // The path of the next call, used as it stands (no size marker applied).
  void setPath(const std::string& path) { m_imagePath = path; }

 protected:
  YVImageLoader(const std::shared_ptr<YVServer>& server, std::string path, bool persistant);

  // The largest reply taken; kMaxImageBytes here.
  virtual size_t maxImageBytes() const { return kMaxImageBytes; }

  std::optional<platform::net::HttpRequest> constructRequest() override;
  std::optional<std::string> constructBody() override;
  void evaluateReply(const std::string& body) override;
  void forgetTarget() override;
  void connectionDidReceiveData(platform::net::HttpConnection& connection, std::string_view data) override;

 private:
  // Ends with no image: the error action with the text, or the action with
  // null when no error action is set.
  void finishWithoutImage(const std::string& message);

  std::string m_imagePath;
  ImageAction m_imageAction;
};

}  // namespace yarvo

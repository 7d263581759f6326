/*
 * Runs picture loads as a queue with a limited number of slots. A load moves from waiting to a
 * Fetch that gathers its bytes, then to a detached thread that decodes them, and back to the main
 * loop, where loadEnded frees the slot and starts the next. The loader owns the shared State;
 * fetches and threads hold only weak pointers to it, so work that outlives the loader drops its
 * result.
 */
#include "social/TwitterPictureLoader.h"

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/net/HttpConnection.h"

namespace yarvo {

namespace net = platform::net;

namespace {

// Author pictures are small; anything bigger is scaled down as it decodes.
constexpr int kFitSide = 256;

}  // namespace

struct TwitterPictureLoader::State : std::enable_shared_from_this<State> {
  struct Waiting {
    net::URL link;
    Done done;
  };

  // One fetch; it lives in `fetches` until its bytes are in.
  struct Fetch final : net::HttpConnectionDelegate {
    std::weak_ptr<State> state;
    Done done;
    std::string bytes;
    int status = 0;
    std::unique_ptr<net::HttpConnection> connection;

    void connectionDidReceiveResponse(net::HttpConnection&, const net::HttpResponse& response) override {
      status = response.statusCode;
    }
    void connectionDidReceiveData(net::HttpConnection&, std::string_view data) override {
      auto s = state.lock();
      if (!s) return;
      // Tested before appending, so the buffer never grows past maxBytes; a body of exactly that
      // size still passes. fetchEnded destroys this Fetch, so no member may be touched after it.
      if (bytes.size() + data.size() > s->maxBytes) return s->fetchEnded(this, false);
      bytes.append(data);
    }
    void connectionDidFinishLoading(net::HttpConnection&) override {
      // A finished transfer counts only with a 2xx status; an error page is not decoded.
      if (auto s = state.lock()) s->fetchEnded(this, status >= 200 && status < 300);
    }
    void connectionDidFail(net::HttpConnection&, const std::string&) override {
      if (auto s = state.lock()) s->fetchEnded(this, false);
    }
  };

  double timeoutSeconds = kDefaultTimeoutSeconds;
  size_t maxBytes = kDefaultMaxBytes;
  // Counts a load from its start until loadEnded, decoding included, so it can be larger than
  // fetches.size().
  size_t running = 0;
  std::deque<Waiting> waiting;
  std::vector<std::unique_ptr<Fetch>> fetches;

  void startWaiting() {
    while (running < kMaxLoads && !waiting.empty()) {
      Waiting next = std::move(waiting.front());
      waiting.pop_front();
      ++running;
      auto fetch = std::make_unique<Fetch>();
      fetch->state = weak_from_this();
      fetch->done = std::move(next.done);
      net::HttpRequest request;
      request.url = next.link;
      request.timeoutSeconds = timeoutSeconds;
      // The vector takes ownership; raw stays valid when it grows, because only the unique_ptr
      // moves, not the Fetch.
      Fetch* raw = fetch.get();
      fetches.push_back(std::move(fetch));
      raw->connection = net::HttpConnection::start(std::move(request), raw);
      // Ending the load here re-enters startWaiting through loadEnded, which is why the loop tests
      // running and waiting afresh on each turn.
      if (!raw->connection) fetchEnded(raw, false);
    }
  }

  // The fetch's bytes go to a thread of their own for decoding; the
  // result comes back to the main loop, where the load ends.
  void fetchEnded(Fetch* fetch, bool ok) {
    auto it = std::find_if(fetches.begin(), fetches.end(), [fetch](const auto& f) { return f.get() == fetch; });
    // A fetch no longer listed has already ended; returning keeps done from running twice.
    if (it == fetches.end()) return;
    std::unique_ptr<Fetch> owned = std::move(*it);
    fetches.erase(it);
    // Both must be moved out before the reset below destroys the fetch.
    Done done = std::move(owned->done);
    std::string bytes = ok ? std::move(owned->bytes) : std::string();
    // The connection may be the caller; it allows being destroyed from
    // inside its callback.
    owned.reset();
    if (!ok) return loadEnded(std::move(done), nullptr);
    std::weak_ptr<State> weak = weak_from_this();
    std::thread([weak, bytes = std::move(bytes), done = std::move(done)]() mutable {
      platform::Image::DecodeLimits limits;
      limits.fitWidth = kFitSide;
      limits.fitHeight = kFitSide;
      limits.keepBytes = false;
      auto image = platform::Image::decode(bytes, limits);
      // State is used on the main loop alone, so the counter and the queue need no lock. A failed
      // decode arrives as a null image.
      platform::performOnMain([weak, image = std::move(image), done = std::move(done)]() mutable {
        if (auto s = weak.lock()) s->loadEnded(std::move(done), std::move(image));
      });
    }).detach();
  }

  void loadEnded(Done done, std::shared_ptr<const platform::Image> image) {
    // The slot is freed before done runs, so a done that calls load again can use it at once.
    --running;
    if (done) done(std::move(image));
    startWaiting();
  }
};

TwitterPictureLoader::TwitterPictureLoader() : m_state(std::make_shared<State>()) {}

TwitterPictureLoader::~TwitterPictureLoader() {
  // Loads that are already decoding are not in this list; their weak pointer ends them.
  for (auto& fetch : m_state->fetches)
    if (fetch->connection) fetch->connection->cancel();
}

// When a slot is free and the connection cannot start, done runs with null before load returns.
void TwitterPictureLoader::load(const net::URL& link, Done done) {
  m_state->waiting.push_back({link, std::move(done)});
  m_state->startWaiting();
}

size_t TwitterPictureLoader::running() const { return m_state->running; }
size_t TwitterPictureLoader::waiting() const { return m_state->waiting.size(); }

// The timeout applies to fetches started later, while the byte cap is read at each arrival and so
// also binds those under way.
void TwitterPictureLoader::setLimits(double timeoutSeconds, size_t maxBytes) {
  m_state->timeoutSeconds = timeoutSeconds;
  m_state->maxBytes = maxBytes;
}

}  // namespace yarvo

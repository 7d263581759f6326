/*
 * Records view property changes made inside a block and turns them into timed tracks that the
 * presentation functions sample. Open blocks form a stack; the record functions add tracks to the
 * top one, and commit() gives them a start time and moves them into the running map. The shown
 * value is then computed from the scheduler's clock whenever it is asked for, so the repaint timer
 * merely requests redraws and stores no values. The tracks of a block share a Group, whose
 * completion is triggered by a timer set at commit, or earlier when newer animations have replaced
 * its tracks.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/Animator.h"

namespace yarvo::platform::ui {

namespace {

enum class Property { Frame, Alpha, BoundsOrigin, Rotation };

// Shared by the tracks of one committed block. liveTracks drops by one for each track that a newer
// animation replaces, and at zero the group ends early with finished false. done makes the first
// ending count, so the commit timer that still fires later does nothing.
struct Group {
  std::string name;
  std::function<void(const std::string&, bool)> completion;
  std::weak_ptr<const void> guard;
  size_t liveTracks = 0;
  bool done = false;
  bool recordedAny = false;
};

// Only the from and to pair that matches property is filled in. start, duration, curve and group
// get their real values in commit(). The view is held weakly, so an animation does not keep it
// alive.
struct Track {
  std::weak_ptr<View> view;
  Property property = Property::Frame;
  Rect fromFrame, toFrame;
  double fromAlpha = 1, toAlpha = 1;
  double fromRotation = 0, toRotation = 0;
  Point fromOrigin, toOrigin;
  double start = 0;
  double duration = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  std::shared_ptr<Group> group;
};

struct Block {
  std::string name;
  double duration = 0.2;
  double delay = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  std::function<void(const std::string&, bool)> completion;
  // finishGroup() skips the completion when the guard has expired, and a default weak_ptr counts
  // as expired, hence the immortal token.
  std::weak_ptr<const void> guard = immortalToken();
  std::vector<Track> tracks;
};

// A cubic Bezier easing from (0, 0) to (1, 1) with control points
// (x1, y1) and (x2, y2), solved for x by bisection.
double bezier(double x1, double y1, double x2, double y2, double t) {
  auto coord = [](double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
  };
  // x grows with s because both x control points lie in 0..1, so halving the interval closes in on
  // the one s whose x is t. Forty halvings leave a width of 2^-40, about 1e-12. For ease in-out
  // and t = 0.5, s = 0.5 gives x = 0.375 * 0.42 + 0.375 * 0.58 + 0.125 = 0.5 and y = 0.375 + 0.125
  // = 0.5.
  double lo = 0, hi = 1, s = t;
  for (int i = 0; i < 40; ++i) {
    s = (lo + hi) / 2;
    if (coord(x1, x2, s) < t) {
      lo = s;
    } else {
      hi = s;
    }
  }
  return coord(y1, y2, s);
}

double ease(AnimationCurve curve, double t) {
  // The clamping holds the from value through the delay, when t is negative, and the to value
  // after the end, until the group removes the track.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case AnimationCurve::Linear:
      return t;
    case AnimationCurve::EaseIn:
      return bezier(0.42, 0, 1, 1, t);
    case AnimationCurve::EaseOut:
      return bezier(0, 0, 0.58, 1, t);
    case AnimationCurve::EaseInOut:
      return bezier(0.42, 0, 0.58, 1, t);
  }
  return t;
}

class Animator final : public Trackable {
 public:
  static Animator& shared() {
    static Animator* a = new Animator();  // lives for the process
    return *a;
  }

  std::vector<Block> open;
  // Keyed by the view's address, with at most one track per property, because add() erases the old
  // one before inserting. A view that goes away needs forgetView(), since a new view could get the
  // same address.
  std::multimap<const View*, Track> running;
  bool enabled = true;

  // Ends a group: its remaining tracks go first, then the completion runs if its guard is alive.
  // The order matters, as the completion may start new animations and must find the map and the
  // repaint timer settled.
  void finishGroup(const std::shared_ptr<Group>& group, bool finished) {
    if (group->done) return;
    group->done = true;
    for (auto it = running.begin(); it != running.end();) {
      if (it->second.group == group) {
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    updateRepaintTimer();
    auto alive = group->guard.lock();
    if (alive && group->completion) group->completion(group->name, finished);
  }

  void add(Track track) {
    const View* key = track.view.lock().get();
    if (!key) return;
    // A newer animation of the same property takes over.
    auto range = running.equal_range(key);
    for (auto it = range.first; it != range.second;) {
      if (it->second.property == track.property) {
        // The copy keeps the group alive after its track is erased. Ending goes through the
        // scheduler, so that the completion does not run while commit() is still adding tracks. A
        // block that animated frame and alpha ends early once both are replaced, not after one.
        auto old = it->second.group;
        it = running.erase(it);
        if (old->liveTracks > 0 && --old->liveTracks == 0 && !old->done) {
          Scheduler::main().after(0, [this, old] { finishGroup(old, false); });
        }
      } else {
        ++it;
      }
    }
    running.emplace(key, std::move(track));
  }

  const Track* find(const View* view, Property property) const {
    auto range = running.equal_range(view);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second.property == property) return &it->second;
    }
    return nullptr;
  }

  double progress(const Track& t) const {
    const double now = Scheduler::main().now();
    // A zero duration jumps from 0 to 1 at the start time and avoids the division. Otherwise, with
    // a delay of 0.1 and a duration of 0.2, the moment 0.2 after commit gives the curve (0.2 -
    // 0.1) / 0.2 = 0.5.
    if (t.duration <= 0) return now >= t.start ? 1 : 0;
    return ease(t.curve, (now - t.start) / t.duration);
  }

  void updateRepaintTimer() {
    auto& s = Scheduler::main();
    if (running.empty()) {
      s.cancelPrevious(this, "repaint");
    } else if (!s.isPending(this, "repaint")) {
      s.every(1.0 / 60, this, "repaint", [this] { repaint(); });
    }
  }

  void repaint() {
    for (auto& [view, track] : running) {
      if (auto v = track.view.lock(); v && v->window()) v->window()->requestRedraw();
    }
  }
};

}  // namespace

// Blocks nest, and the setters, the recorders and commit() work on the innermost one. Without its
// commit() a block stays open and goes on collecting later changes.
void Animation::begin(const std::string& name) {
  Block b;
  b.name = name;
  Animator::shared().open.push_back(std::move(b));
}

void Animation::setDuration(double seconds) {
  auto& open = Animator::shared().open;
  // A negative value becomes 0, and a zero duration makes commit() skip the animation.
  if (!open.empty()) open.back().duration = std::max(0.0, seconds);
}

void Animation::setDelay(double seconds) {
  auto& open = Animator::shared().open;
  if (!open.empty()) open.back().delay = std::max(0.0, seconds);
}

void Animation::setCurve(AnimationCurve curve) {
  auto& open = Animator::shared().open;
  if (!open.empty()) open.back().curve = curve;
}

void Animation::setCompletion(const Trackable* target,
                              std::function<void(const std::string& name, bool finished)> completion) {
  auto& open = Animator::shared().open;
  if (open.empty()) return;
  open.back().completion = std::move(completion);
  open.back().guard = target ? target->lifeToken() : immortalToken();
}

void Animation::commit() {
  auto& a = Animator::shared();
  if (a.open.empty()) return;
  // Popped first, so that an enclosing block becomes the innermost again. An inner block starts at
  // its own commit; if the outer one animates the same property, its later commit replaces the
  // inner track.
  Block block = std::move(a.open.back());
  a.open.pop_back();
  auto group = std::make_shared<Group>();
  group->name = block.name;
  group->completion = std::move(block.completion);
  group->guard = block.guard;
  const double now = Scheduler::main().now();
  // Without animation the tracks are dropped and the group stays empty; its completion still goes
  // through the scheduler, with delay 0 and finished true.
  const bool animate = a.enabled && block.duration > 0;
  if (animate) {
    for (auto& t : block.tracks) {
      t.start = now + block.delay;
      t.duration = block.duration;
      t.curve = block.curve;
      t.group = group;
      ++group->liveTracks;
      a.add(std::move(t));
    }
  }
  a.updateRepaintTimer();
  a.repaint();
  const double delay = animate ? block.delay + block.duration : 0;
  Scheduler::main().after(delay, [group] { Animator::shared().finishGroup(group, true); });
}

void Animation::animate(double duration, double delay, AnimationCurve curve, const std::function<void()>& changes,
                        const Trackable* target, std::function<void(bool finished)> completion) {
  begin(std::string());
  setDuration(duration);
  setDelay(delay);
  setCurve(curve);
  if (completion) {
    setCompletion(target, [completion = std::move(completion)](const std::string&, bool finished) {
      completion(finished);
    });
  }
  // Blocks that changes opens itself must be committed before it returns, or the commit() below
  // closes the wrong one.
  if (changes) changes();
  commit();
}

// Read at commit(), so it also decides for blocks that are already open.
void Animation::setAnimationsEnabled(bool enabled) { Animator::shared().enabled = enabled; }
bool Animation::animationsEnabled() { return Animator::shared().enabled; }
bool Animation::isInsideBlock() { return !Animator::shared().open.empty(); }
// Also counts tracks still in their delay and those ended by a plain change, which stay in the map
// until their group finishes.
size_t Animation::runningCount() { return Animator::shared().running.size(); }

namespace detail {

namespace {

// Records a change of one property: outside a block it ends what animated
// the property (the change then just happens); inside one it joins the
// innermost block, whose last value for the property wins.
template <class SetTo>
bool recordChange(View& view, Property property, const SetTo& setTo, const std::function<void(Track&)>& setFrom) {
  auto& a = Animator::shared();
  if (a.open.empty()) {
    auto range = a.running.equal_range(&view);
    for (auto it = range.first; it != range.second; ++it) {
      if (it->second.property == property) {
        // Duration 0 and a start far in the past make progress() answer 1, so the new value shows
        // at once. The track still belongs to its group, whose completion keeps its normal time.
        it->second.duration = 0;
        it->second.start = -1e18;
        setTo(it->second);
      }
    }
    return false;
  }
  auto& tracks = a.open.back().tracks;
  auto same = std::find_if(tracks.begin(), tracks.end(), [&](const Track& x) {
    return x.property == property && x.view.lock().get() == &view;
  });
  // A repeated change keeps the first from value: alpha shown at 1, set to 0.5 and then to 0,
  // becomes one track from 1 to 0.
  if (same != tracks.end()) {
    setTo(*same);
    return true;
  }
  Track t;
  t.view = view.weak_from_this();
  t.property = property;
  setFrom(t);
  setTo(t);
  // weak_from_this() is empty for a view that no shared_ptr owns, and such a view gets no track.
  if (!t.view.expired()) tracks.push_back(t);
  return true;
}

}  // namespace

// shown becomes the start of the track. Passing the value on screen, not the model value, lets an
// animation that takes over midway go on without a jump.
bool recordFrameChange(View& view, const Rect& shown, const Rect& to) {
  return recordChange(
      view, Property::Frame, [&](Track& t) { t.toFrame = to; }, [&](Track& t) { t.fromFrame = shown; });
}

bool recordAlphaChange(View& view, double shown, double to) {
  return recordChange(
      view, Property::Alpha, [&](Track& t) { t.toAlpha = to; }, [&](Track& t) { t.fromAlpha = shown; });
}

bool recordBoundsOriginChange(View& view, Point shown, Point to) {
  return recordChange(
      view, Property::BoundsOrigin, [&](Track& t) { t.toOrigin = to; }, [&](Track& t) { t.fromOrigin = shown; });
}

bool recordRotationChange(View& view, double shown, double to) {
  return recordChange(
      view, Property::Rotation, [&](Track& t) { t.toRotation = to; }, [&](Track& t) { t.fromRotation = shown; });
}

double presentationRotation(const View& view, double model) {
  const auto& a = Animator::shared();
  const Track* t = a.find(&view, Property::Rotation);
  if (!t) return model;
  const double p = a.progress(*t);
  return t->fromRotation + (t->toRotation - t->fromRotation) * p;
}

// Origin and size are mixed separately: x from 10 to 30 and width from 100 to 200 give 20 and 150
// at progress 0.5.
Rect presentationFrame(const View& view, const Rect& model) {
  const auto& a = Animator::shared();
  const Track* t = a.find(&view, Property::Frame);
  if (!t) return model;
  const double p = a.progress(*t);
  auto mix = [p](double x, double y) { return x + (y - x) * p; };
  const Rect& f = t->fromFrame;
  const Rect& to = t->toFrame;
  return {mix(f.x(), to.x()), mix(f.y(), to.y()), mix(f.width(), to.width()), mix(f.height(), to.height())};
}

Point presentationBoundsOrigin(const View& view, Point model) {
  const auto& a = Animator::shared();
  const Track* t = a.find(&view, Property::BoundsOrigin);
  if (!t) return model;
  const double p = a.progress(*t);
  return {t->fromOrigin.x + (t->toOrigin.x - t->fromOrigin.x) * p,
          t->fromOrigin.y + (t->toOrigin.y - t->fromOrigin.y) * p};
}

double presentationAlpha(const View& view, double model) {
  const auto& a = Animator::shared();
  const Track* t = a.find(&view, Property::Alpha);
  if (!t) return model;
  const double p = a.progress(*t);
  return t->fromAlpha + (t->toAlpha - t->fromAlpha) * p;
}

// Leaves liveTracks alone, so losing a view does not count as being replaced, and the completion
// still comes from the commit timer. The pointer serves as a key and is not dereferenced.
void forgetView(const View* view) {
  auto& a = Animator::shared();
  auto range = a.running.equal_range(view);
  if (range.first == range.second) return;
  a.running.erase(range.first, range.second);
  a.updateRepaintTimer();
}

}  // namespace detail

}  // namespace yarvo::platform::ui

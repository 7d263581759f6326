/*
 * Presents the contents of a window to Qt's accessibility layer as a flat list of children under
 * the window's host widget. Qt asks the factory for a host's interface and gets a HostInterface,
 * which walks the view tree afresh whenever its children are counted, fetched or searched. Each
 * element found is wrapped in a NodeInterface that Qt owns and that registry() remembers by the
 * element's address, so later queries meet the same interface. An entry must be dropped through
 * forgetAccessibilityNode when its element dies. accessibleNodes reads a window back through these
 * same interfaces.
 */
#include "platform/ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <array>
#include <unordered_map>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/AccessibilityBridge.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/WindowHost.h"

namespace yarvo::platform::ui {

// Drops the registry entry while the address still belongs to this element. Otherwise a new
// element allocated at the same address would be answered with the dead one's interface.
AccessibilityElement::~AccessibilityElement() { detail::forgetAccessibilityNode(this); }

namespace {

// Indexed by the enum's value: LayoutChanged counts in slot 0 and ScreenChanged in slot 1. A
// further kind needs a larger array.
std::array<size_t, 2> g_notificationCounts{};

// One element of a window: a view that is an element, or an element that a
// container view stands for.
struct Node {
  // The address of the view or element, used only as the registry's key and never dereferenced.
  // Exactly one of view and element below is set.
  const void* key = nullptr;
  // Expires with the view or element, which tells when the raw pointers below may no longer be
  // read.
  std::weak_ptr<const void> life;
  const View* view = nullptr;
  const AccessibilityElement* element = nullptr;
};

// Walks depth first in subview order, which gives the reading order. A hidden view cuts off its
// whole subtree, and a view that is itself an element ends the descent, so a label inside a button
// is not listed separately.
void collect(const View& view, std::vector<Node>& out) {
  if (view.isHidden() || view.accessibilityElementsHidden()) return;
  if (view.isAccessibilityElement()) {
    out.push_back({&view, view.lifeToken(), &view, nullptr});
    return;
  }
  // A container's own list replaces its subviews. Null entries are skipped, but a list holding
  // nothing else still counts as non-empty, so the subviews stay unvisited.
  const auto elements = view.accessibilityElements();
  if (!elements.empty()) {
    for (const auto* e : elements) {
      if (e) out.push_back({e, e->lifeToken(), nullptr, e});
    }
    return;
  }
  for (const auto& sub : view.subviews()) collect(*sub, out);
}

// Starts below the window, so the window is neither tested for being hidden nor listed as a node.
std::vector<Node> nodesOf(const Window& window) {
  std::vector<Node> out;
  for (const auto& sub : window.subviews()) collect(*sub, out);
  return out;
}

Window* windowOfHost(QObject* host);

// A leaf under the host: it has no children of its own. Texts, traits and frame are read from the
// view or element on each call, so a changed label needs no update here.
class NodeInterface final : public QAccessibleInterface {
 public:
  NodeInterface(QWidget* host, Node node) : m_host(host), m_node(std::move(node)) {}

  // Qt can hold an interface longer than the view lives, so the methods that follow m_node's
  // pointers test this first.
  bool isValid() const override { return m_host && !m_node.life.expired(); }
  // No QObject stands behind a node, which is why interfaceFor registers the interface by hand and
  // does not let Qt look it up by object.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return m_host ? m_host->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return m_host ? QAccessible::queryAccessibleInterface(m_host) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name:
        return detail::qs(m_node.view ? m_node.view->accessibilityLabel() : m_node.element->label);
      case QAccessible::Description:
        return detail::qs(m_node.view ? m_node.view->accessibilityHint() : m_node.element->hint);
      case QAccessible::Value:
        return detail::qs(m_node.view ? m_node.view->accessibilityValue() : m_node.element->value);
      default:
        return {};
    }
  }

  uint64_t traits() const {
    if (!isValid()) return 0;
    return m_node.view ? m_node.view->accessibilityTraits() : m_node.element->traits;
  }

  // A view's bounds are converted directly. An element's frame is relative to its container and is
  // converted through it, or taken as it is when there is no container.
  Rect frameInWindow() const {
    if (!isValid()) return {};
    if (m_node.view) return m_node.view->convertRectToView(m_node.view->bounds(), nullptr);
    const View* c = m_node.element->container();
    return c ? c->convertRectToView(m_node.element->frame, nullptr) : m_node.element->frame;
  }

  // Scales window units by the zoom and moves them to screen coordinates, cutting fractions off.
  // At zoom 1.5 a frame of (10, 20, 101, 44) lies 15, 30 from the host's corner and measures 151
  // by 66.
  QRect rect() const override {
    if (!m_host) return {};
    const double zoom = Screen::main().windowZoom();
    const Rect f = frameInWindow();
    const QPoint topLeft = m_host->mapToGlobal(QPoint(static_cast<int>(f.x() * zoom), static_cast<int>(f.y() * zoom)));
    return {topLeft, QSize(static_cast<int>(f.width() * zoom), static_cast<int>(f.height() * zoom))};
  }

  // The first match wins, so the order matters: a button that also carries Image is a button, and
  // a text field that carries StaticText is still editable text. NotEnabled and Selected are
  // reported by state() instead.
  QAccessible::Role role() const override {
    const uint64_t tr = traits();
    if (tr & AccessibilityTrait::Button) return QAccessible::Button;
    if (tr & AccessibilityTrait::Link) return QAccessible::Link;
    if (tr & AccessibilityTrait::Adjustable) return QAccessible::Slider;
    if (isValid() && m_node.view &&
        (dynamic_cast<const TextField*>(m_node.view) || dynamic_cast<const TextView*>(m_node.view))) {
      return QAccessible::EditableText;
    }
    if (tr & AccessibilityTrait::Image) return QAccessible::Graphic;
    if (tr & AccessibilityTrait::StaticText) return QAccessible::StaticText;
    if (tr & AccessibilityTrait::SummaryElement) return QAccessible::Grouping;
    return QAccessible::Client;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    // A dead node must say so itself: traits() gives 0 for it, which would otherwise read as an
    // ordinary enabled element.
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const uint64_t tr = traits();
    s.disabled = (tr & AccessibilityTrait::NotEnabled) != 0;
    s.selected = (tr & AccessibilityTrait::Selected) != 0;
    s.selectable = s.selected;
    return s;
  }

 private:
  QWidget* m_host;
  Node m_node;
};

// Interfaces made so far, by node; the desktop's cache owns them.
std::unordered_map<const void*, QAccessible::Id>& registry() {
  // Holds ids rather than pointers, because an id whose interface Qt has deleted looks up as null
  // where a pointer would dangle.
  static std::unordered_map<const void*, QAccessible::Id> ids;
  return ids;
}

// Gives the same interface for the same node address, which indexOfChild relies on when it
// compares pointers. An id that no longer leads to an interface is erased and a new one
// registered.
QAccessibleInterface* interfaceFor(QWidget* host, const Node& node) {
  auto& ids = registry();
  auto it = ids.find(node.key);
  if (it != ids.end()) {
    if (QAccessibleInterface* existing = QAccessible::accessibleInterface(it->second)) return existing;
    ids.erase(it);
  }
  auto* iface = new NodeInterface(host, node);
  ids[node.key] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

class HostInterface final : public QAccessibleWidget {
 public:
  explicit HostInterface(QWidget* host) : QAccessibleWidget(host, QAccessible::Client) {}

  int childCount() const override {
    Window* w = windowOfHost(object());
    return w ? static_cast<int>(nodesOf(*w).size()) : 0;
  }
  // The list may have changed since the caller counted it, so an index outside the current one
  // gives null.
  QAccessibleInterface* child(int index) const override {
    Window* w = windowOfHost(object());
    if (!w || index < 0) return nullptr;
    const auto nodes = nodesOf(*w);
    if (static_cast<size_t>(index) >= nodes.size()) return nullptr;
    return interfaceFor(widget(), nodes[static_cast<size_t>(index)]);
  }
  // Searches only interfaces already made. An element that was never fetched through child() has
  // no registry entry and cannot match.
  int indexOfChild(const QAccessibleInterface* child) const override {
    Window* w = windowOfHost(object());
    if (!w || !child) return -1;
    const auto nodes = nodesOf(*w);
    for (size_t i = 0; i < nodes.size(); ++i) {
      auto it = registry().find(nodes[i].key);
      if (it != registry().end() && QAccessible::accessibleInterface(it->second) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  // Runs from the last node to the first, so where nodes overlap the later one wins: if 0 and 2
  // both contain the point, 2 is returned.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("Yarvo");
    return QAccessibleWidget::text(t);
  }
};

Window* windowOfHost(QObject* host) {
  auto* h = detail::WindowHost::fromObject(host);
  return h ? h->window() : nullptr;
}

QAccessibleInterface* factory(const QString&, QObject* object) {
  // Asked about every object; some (the web engine's) carry no type
  // information to cast with.
  auto* host = detail::WindowHost::fromObject(object);
  // Null tells Qt that this factory has no interface for the object, and Qt goes on to its other
  // means.
  if (host && host->window()) return new HostInterface(host);
  return nullptr;
}

QWidget* hostOf(Window& window) { return static_cast<QWidget*>(window.platformAccessibilityHost()); }

// Covers the roles that NodeInterface::role returns. Its fallback, Client, becomes "element".
std::string roleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
      return "button";
    case QAccessible::Link:
      return "link";
    case QAccessible::Slider:
      return "slider";
    case QAccessible::EditableText:
      return "text field";
    case QAccessible::Graphic:
      return "image";
    case QAccessible::StaticText:
      return "text";
    case QAccessible::Grouping:
      return "summary";
    default:
      return "element";
  }
}

}  // namespace

namespace detail {

// Until this has run, Qt knows nothing of the factory and would give a host its standard
// interface, without the nodes. Repeated calls do nothing.
void installAccessibilityBridge() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(factory);
}

// An address that was never registered is ignored, so an element can call this whether or not it
// was ever queried.
void forgetAccessibilityNode(const void* node) {
  auto& ids = registry();
  auto it = ids.find(node);
  if (it == ids.end()) return;
  const QAccessible::Id id = it->second;
  // The id is copied first because erasing invalidates the iterator, and the entry is gone before
  // the interface is deleted, so the registry never names a half-deleted one.
  ids.erase(it);
  if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
}

}  // namespace detail

void postAccessibilityNotification(AccessibilityNotification notification) {
  // Counted before the checks below, so a post is recorded even with no key window or no
  // accessibility client running.
  ++g_notificationCounts[static_cast<size_t>(notification)];
  Window* w = Window::keyWindow();
  if (!w || !QAccessible::isActive()) return;
  if (QWidget* host = hostOf(*w)) {
    // Both kinds are sent as a reorder of the host's children. The node list is rebuilt on demand,
    // so there is no cached copy to refresh first.
    QAccessibleEvent event(host, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

size_t accessibilityNotificationCount(AccessibilityNotification notification) {
  return g_notificationCounts[static_cast<size_t>(notification)];
}

std::vector<AccessibleNode> accessibleNodes(Window& window) {
  std::vector<AccessibleNode> out;
  QWidget* host = hostOf(window);
  if (!host) return out;
  // Pending layout is done first, so that the frames read below are current.
  window.layoutIfNeeded();
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(host);
  if (!root) return out;
  const double zoom = Screen::main().windowZoom();
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* c = root->child(i);
    if (!c || !c->isValid()) continue;
    AccessibleNode n;
    n.role = roleName(c->role());
    n.name = detail::str(c->text(QAccessible::Name));
    n.description = detail::str(c->text(QAccessible::Description));
    n.value = detail::str(c->text(QAccessible::Value));
    const QRect r = c->rect();
    // Undoes the mapping of NodeInterface::rect. The fraction cut off there stays lost: at zoom
    // 1.5 a width of 101 became 151 and comes back as about 100.67.
    const QPoint local = host->mapFromGlobal(r.topLeft());
    n.frame = Rect(local.x() / zoom, local.y() / zoom, r.width() / zoom, r.height() / zoom);
    n.enabled = !c->state().disabled;
    n.selected = c->state().selected;
    out.push_back(std::move(n));
  }
  return out;
}

}  // namespace yarvo::platform::ui

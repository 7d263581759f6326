#include "platform/ui/web/WebView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlScheme>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "platform/foundation/Log.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Font.h"
#include "platform/ui/Localized.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/web/detail/WebEngineParts.h"

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer: the engine's own code frees some objects with a
// sized delete of another type (its builds leave that check to its own
// allocator), which the sanitizer would stop the process for. The
// environment's options still apply on top of this one.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace yarvo::platform::ui {

namespace {

const char* const kStartScriptName = "yarvo-document-start";

WebNavigationType navigationTypeOf(QWebEnginePage::NavigationType type) {
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
      return WebNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
      return WebNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
      return WebNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
      return WebNavigationType::Reload;
    default:
      // Typed (our own loads), redirects and everything else.
      return WebNavigationType::Other;
  }
}

std::string textOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString().toStdString();
    case QMetaType::Bool:
      return value.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return std::to_string(value.toLongLong());
    case QMetaType::Double: {
      const double d = value.toDouble();
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
      return value.toString().toStdString();
    }
    default:
      return {};
  }
}

// Collects, in window coordinates, what is drawn over `below` in paint
// order: views after it (and after its ancestors) that fill their
// background or draw on their own; clear containers are looked into.
void coverOver(const View& view, const View* below, bool& passed, std::vector<Rect>& cover) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  if (&view == below) {
    passed = true;
    return;
  }
  const bool ancestor = below->isDescendantOf(&view);
  if (passed && !ancestor) {
    const bool fills = view.backgroundColor().alpha > 0.01 || view.subviews().empty();
    if (fills) {
      cover.push_back(view.convertRectToView(view.bounds(), nullptr));
      return;
    }
  }
  for (const auto& sub : view.subviews()) coverOver(*sub, below, passed, cover);
}

}  // namespace

struct WebView::Impl {
  detail::WebPage* page = nullptr;  // owned; null without the engine
  QPointer<detail::WebWidget> widget;
  std::vector<std::pair<std::string, std::function<void()>>> entries;
  bool loading = false;
  int refusedStarts = 0;  // starts of refused navigations still to come
  bool drawn = false;  // drawn in the render under way
  Rect drawnRect;      // where, in window coordinates
  Window* window = nullptr;  // the window watched, while windowLife holds
  std::weak_ptr<const void> windowLife;
  Window::ObserverId renderObserver = 0;
  void unwatch() {
    if (window && !windowLife.expired()) window->removeRenderObserver(renderObserver);
    window = nullptr;
    renderObserver = 0;
  }
  // Callbacks of the engine that may come after the view went hold this
  // weakly.
  std::shared_ptr<char> life = std::make_shared<char>(0);
};

void WebView::prepareEngine(const std::vector<std::string>& moreSchemes) {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  if (QCoreApplication::instance()) {
    logLine("The web engine was prepared after the application object; pages' yarvo: links are refused");
    return;
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  std::vector<std::string> schemes{"yarvo"};
  for (const auto& name : moreSchemes) {
    if (!name.empty()) schemes.push_back(name);
  }
  for (const auto& name : schemes) {
    detail::decisionSchemes().push_back(name);
    QWebEngineUrlScheme scheme(QByteArray::fromStdString(name));
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
}

bool WebView::engineAvailable(std::string* reason) {
  const char* noSandbox = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
  const bool sandboxOff = noSandbox && std::string(noSandbox) == "1";
  if (geteuid() == 0 && !sandboxOff) {
    if (reason) *reason = localizedString("The web browser does not run as the root user.");
    return false;
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    if (reason) *reason = localizedString("The web browser needs a graphical session.");
    return false;
  }
  return true;
}

WebView::WebView(const Rect& frame) : View(frame), m_impl(std::make_unique<Impl>()) {
  setBackgroundColor(Color::whiteColor());
  if (!engineAvailable()) return;
  std::weak_ptr<char> life = m_impl->life;
  auto decide = [this, life](const QUrl& url, QWebEnginePage::NavigationType type, bool mainFrame) {
    if (life.expired()) return false;
    WebViewDelegate* d = delegate();
    if (!d) return true;
    WebNavigation n{url.toString(QUrl::FullyEncoded).toStdString(), navigationTypeOf(type), mainFrame};
    const bool go = d->webViewShouldStartLoad(*this, n);
    if (!go && mainFrame) ++m_impl->refusedStarts;
    return go;
  };
  // A window's address loads here, so the decision hears of it as Other.
  auto opened = [this, life](const QUrl& url) {
    if (!life.expired() && m_impl->page) m_impl->page->load(url);
  };
  m_impl->page = new detail::WebPage(detail::sharedWebProfile(), decide, opened);
  // A refused navigation still announces its start, and never its end:
  // that start is not reported (refusedStarts counts the refusals whose
  // start is to come; any end resets it).
  QObject::connect(m_impl->page, &QWebEnginePage::loadStarted, m_impl->page, [this, life] {
    if (life.expired()) return;
    if (m_impl->refusedStarts > 0) {
      --m_impl->refusedStarts;
      return;
    }
    m_impl->loading = true;
    if (WebViewDelegate* d = delegate()) d->webViewDidStartLoad(*this);
  });
  QObject::connect(m_impl->page, &QWebEnginePage::loadFinished, m_impl->page, [this, life](bool ok) {
    if (life.expired()) return;
    m_impl->loading = false;
    m_impl->refusedStarts = 0;
    WebViewDelegate* d = delegate();
    if (!d) return;
    if (ok) {
      d->webViewDidFinishLoad(*this);
    } else {
      d->webViewDidFailLoad(*this, "The page " + currentURL() + " did not load");
    }
  });
}

WebView::~WebView() {
  m_impl->unwatch();
  m_impl->life.reset();
  if (m_impl->widget) {
    m_impl->widget->setPage(nullptr);
    delete m_impl->widget.data();
  }
  if (m_impl->page) {
    // The engine may be inside a call of this page (a delegate that lets
    // its screen go while told about a load); it goes on the next turn.
    m_impl->page->disconnect();
    m_impl->page->deleteLater();
  }
}

void WebView::loadURL(const std::string& url) {
  if (m_impl->page) m_impl->page->load(QUrl(QString::fromStdString(url)));
}

void WebView::loadHTML(const std::string& html, const std::string& baseUrl) {
  if (m_impl->page) m_impl->page->setHtml(QString::fromStdString(html), QUrl(QString::fromStdString(baseUrl)));
}

std::string WebView::currentURL() const {
  if (!m_impl->page) return {};
  const QUrl url = m_impl->page->url();
  return url.isEmpty() ? std::string() : url.toString(QUrl::FullyEncoded).toStdString();
}

std::string WebView::title() const { return m_impl->page ? m_impl->page->title().toStdString() : std::string(); }
bool WebView::isLoading() const { return m_impl->loading; }
bool WebView::canGoBack() const { return m_impl->page && m_impl->page->history()->canGoBack(); }
bool WebView::canGoForward() const { return m_impl->page && m_impl->page->history()->canGoForward(); }
void WebView::goBack() {
  if (m_impl->page) m_impl->page->history()->back();
}
void WebView::goForward() {
  if (m_impl->page) m_impl->page->triggerAction(QWebEnginePage::Forward);
}
void WebView::reload() {
  if (m_impl->page) m_impl->page->triggerAction(QWebEnginePage::Reload);
}
void WebView::stopLoading() {
  if (m_impl->page) m_impl->page->triggerAction(QWebEnginePage::Stop);
}

void WebView::evaluateScript(const std::string& script, ScriptDone done) {
  if (!m_impl->page) return;
  std::weak_ptr<char> life = m_impl->life;
  m_impl->page->runJavaScript(QString::fromStdString(script), [life, done = std::move(done)](const QVariant& v) {
    if (!life.expired() && done) done(textOf(v));
  });
}

void WebView::setDocumentStartScript(const std::string& script) {
  if (!m_impl->page) return;
  QWebEngineScriptCollection& scripts = m_impl->page->scripts();
  for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(kStartScriptName))) scripts.remove(old);
  if (script.empty()) return;
  QWebEngineScript s;
  s.setName(QString::fromLatin1(kStartScriptName));
  s.setSourceCode(QString::fromStdString(script));
  s.setInjectionPoint(QWebEngineScript::DocumentCreation);
  s.setWorldId(QWebEngineScript::MainWorld);
  s.setRunsOnSubFrames(false);
  scripts.insert(s);
}

void WebView::addContextMenuEntry(const std::string& title, std::function<void()> action) {
  for (auto& entry : m_impl->entries) {
    if (entry.first == title) {
      entry.second = std::move(action);
      return;
    }
  }
  m_impl->entries.emplace_back(title, std::move(action));
}

void WebView::removeContextMenuEntry(const std::string& title) {
  std::erase_if(m_impl->entries, [&](const auto& e) { return e.first == title; });
}

std::vector<std::string> WebView::contextMenuEntries() const {
  std::vector<std::string> titles;
  for (const auto& e : m_impl->entries) titles.push_back(e.first);
  return titles;
}

bool WebView::performContextMenuEntry(const std::string& title) {
  for (const auto& e : m_impl->entries) {
    if (e.first == title) {
      auto run = e.second;  // the action may change the entries
      if (run) run();
      return true;
    }
  }
  return false;
}

bool WebView::isShowingOnDesktop() const { return m_impl->widget && m_impl->widget->isVisible(); }

void WebView::drawRect(DrawContext& ctx, const Rect& rect) {
  // A window is told only to the view moved into it, not to its subviews:
  // the window that draws this view is the one to watch.
  if (window() != m_impl->window) didMoveToWindow();
  m_impl->drawn = true;
  m_impl->drawnRect = convertRectToView(bounds(), nullptr);
  std::string reason;
  if (!m_impl->page && !engineAvailable(&reason)) {
    ctx.setFillColor(Color::white(0.3));
    ctx.drawText(reason, Rect(20, rect.height() / 2 - 30, rect.width() - 40, 60), Font::systemFont(15),
                 LineBreakMode::WordWrap, TextAlignment::Center);
  }
}

void WebView::didMoveToWindow() {
  View::didMoveToWindow();
  if (m_impl->window == window()) return;
  m_impl->unwatch();
  m_impl->window = window();
  if (m_impl->window) {
    m_impl->windowLife = m_impl->window->lifeToken();
    m_impl->renderObserver = m_impl->window->addRenderObserver(this, [this] { placeWidget(); });
  } else if (m_impl->widget) {
    m_impl->widget->hide();
  }
}

void WebView::placeWidget() {
  const bool drawn = m_impl->drawn;
  m_impl->drawn = false;
  if (!m_impl->page || !m_impl->window || m_impl->windowLife.expired()) return;
  auto* host = static_cast<QWidget*>(m_impl->window->platformWindowHostIfMade());
  if (!host || !host->isVisible() || !drawn) {
    if (m_impl->widget) m_impl->widget->hide();
    return;
  }
  if (!m_impl->widget || m_impl->widget->parentWidget() != host) {
    delete m_impl->widget.data();
    std::weak_ptr<char> life = m_impl->life;
    auto entries = [this, life] {
      std::vector<std::pair<QString, std::function<void()>>> list;
      if (life.expired()) return list;
      for (const auto& e : m_impl->entries) {
        const std::string title = e.first;
        list.emplace_back(QString::fromStdString(title), [this, life, title] {
          if (!life.expired()) performContextMenuEntry(title);
        });
      }
      return list;
    };
    auto refresh = [this, life] {
      if (life.expired()) return;
      if (WebViewDelegate* d = delegate()) d->webViewRefreshRequested(*this);
    };
    m_impl->widget = new detail::WebWidget(host, entries, refresh);
    // This runs inside the window's paint. A page that has loaded already
    // makes the engine's drawing widgets as it is set, which must not
    // happen while the window paints: it is set on the next turn.
    QPointer<detail::WebWidget> widget = m_impl->widget;
    QPointer<detail::WebPage> page = m_impl->page;
    QMetaObject::invokeMethod(
        widget, [widget, page] {
          if (widget && page && widget->page() != page) widget->setPage(page);
        },
        Qt::QueuedConnection);
  }
  const double zoom = Screen::main().windowZoom();
  const Rect& r = m_impl->drawnRect;
  m_impl->widget->setGeometry(static_cast<int>(std::lround(r.x() * zoom)), static_cast<int>(std::lround(r.y() * zoom)),
                              static_cast<int>(std::lround(r.width() * zoom)),
                              static_cast<int>(std::lround(r.height() * zoom)));
  if (m_impl->page->zoomFactor() != zoom) m_impl->page->setZoomFactor(zoom);
  // Our own views drawn over the page (a banner, a menu) stay visible: the
  // engine's widget leaves their places out.
  std::vector<Rect> cover;
  bool passed = false;
  coverOver(*m_impl->window, this, passed, cover);
  QRegion shown(0, 0, m_impl->widget->width(), m_impl->widget->height());
  for (const Rect& c : cover) {
    const Rect local(c.x() - r.x(), c.y() - r.y(), c.width(), c.height());
    shown -= QRegion(static_cast<int>(std::floor(local.x() * zoom)), static_cast<int>(std::floor(local.y() * zoom)),
                     static_cast<int>(std::ceil(local.width() * zoom)), static_cast<int>(std::ceil(local.height() * zoom)));
  }
  if (shown.isEmpty()) {
    m_impl->widget->hide();
    return;
  }
  if (cover.empty()) {
    m_impl->widget->clearMask();
  } else {
    m_impl->widget->setMask(shown);
  }
  if (!m_impl->widget->isVisible()) m_impl->widget->show();
}

}  // namespace yarvo::platform::ui

/*
 * Shows a one-column wheel over either an array or a dictionary and reports the picked entry. Both
 * factories go through make, which fills one container and leaves the other empty; the row methods
 * use the dictionary when it has entries and the array otherwise. An observer on the key window
 * puts the picker back at the bottom edge after a rotation.
 */
#include "settings/ui/YVOptionsPicker.h"

#include "platform/foundation/ValueAccess.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace yarvo {

using namespace platform::ui;

YVOptionsPicker::~YVOptionsPicker() {
  // The observer holds a raw pointer to this picker, so it has to be removed before the picker is
  // gone.
  if (Window* w = Window::keyWindow(); w && m_orientationObserver) w->removeOrientationObserver(m_orientationObserver);
}

void YVOptionsPicker::loadView() {
  // The "OptionsPicker" layout; this picker is its wheel's data source and
  // delegate.
  m_picker = std::make_shared<PickerView>(Rect(0, 0, 320, PickerView::kHeight));
  m_picker->setDataSource(this);
  m_picker->setDelegate(this);
  buildLayout(m_picker);
}

// Falls back in steps: the root controller's view if already loaded, else the window, else the
// whole screen when there is no key window.
Rect YVOptionsPicker::hostArea() {
  Window* w = Window::keyWindow();
  if (!w) return Screen::main().bounds();
  if (ViewController* root = w->rootViewController(); root && root->isViewLoaded()) return root->view()->frame();
  return w->bounds();
}

YVOptionsPicker* YVOptionsPicker::make(Value array, Value dictionary) {
  auto picker = std::make_shared<YVOptionsPicker>();
  // A value of the wrong type becomes an empty container, which gives a wheel without rows.
  picker->m_array = array.is_array() ? std::move(array) : Value::array();
  picker->m_dict = dictionary.is_object() ? std::move(dictionary) : Value::object();
  // Loading the view creates m_picker, so this must come before the reload.
  picker->view();
  picker->m_picker->reloadAllComponents();
  const Rect host = hostArea();
  picker->start({host.width(), host.height()});
  if (Window* w = Window::keyWindow()) {
    YVOptionsPicker* raw = picker.get();
    picker->m_orientationObserver = w->addOrientationObserver(raw, [raw](const OrientationChange& change) {
      // Only the finished rotation counts, when the host area is read anew.
      if (change.phase == OrientationChange::Phase::DidRotate) raw->placeAgain();
    });
  }
  return picker.get();
}

YVOptionsPicker* YVOptionsPicker::initWithArray(const Value& array) { return make(array, Value::object()); }

YVOptionsPicker* YVOptionsPicker::initWithDictionary(const Value& dictionary) {
  return make(Value::array(), dictionary);
}

void YVOptionsPicker::placeAgain() {
  if (isDismissing()) return;
  const Rect host = hostArea();
  Rect f = view()->frame();
  // The height stays and the width follows the host: a picker 200 high in a host of 480 by 320
  // lands at y 120.
  view()->setFrame(Rect(0, host.height() - f.height(), host.width(), f.height()));
}

int YVOptionsPicker::numberOfComponentsInPickerView(PickerView&) { return 1; }

int YVOptionsPicker::numberOfRowsInComponent(PickerView&, int) {
  return static_cast<int>(!m_dict.empty() ? m_dict.size() : m_array.size());
}

std::string YVOptionsPicker::titleForRow(PickerView&, int row, int) {
  if (row < 0) return {};
  if (!m_dict.empty()) {
    if (static_cast<size_t>(row) >= m_dict.size()) return {};
    auto it = m_dict.begin();
    // Row n is the n-th entry in the dictionary's iteration order. value() walks the same way,
    // which keeps title and key paired.
    std::advance(it, row);
    return stringForKey(m_dict, it.key()).value_or(std::string());
  }
  if (static_cast<size_t>(row) >= m_array.size()) return {};
  return descriptionOf(m_array[static_cast<size_t>(row)]).value_or(std::string());
}

int YVOptionsPicker::row() const { return m_picker ? m_picker->selectedRowInComponent(0) : -1; }

// Gives the key, not the title, in dictionary mode: with {"a": "Alpha", "b": "Beta"}, row 1 shows
// "Beta" and yields "b".
std::optional<std::string> YVOptionsPicker::value() const {
  const int n = row();
  if (n < 0) return std::nullopt;
  if (!m_dict.empty()) {
    if (static_cast<size_t>(n) >= m_dict.size()) return std::nullopt;
    auto it = m_dict.begin();
    std::advance(it, n);
    return it.key();
  }
  if (static_cast<size_t>(n) >= m_array.size()) return std::nullopt;
  return descriptionOf(m_array[static_cast<size_t>(n)]);
}

void YVOptionsPicker::setValue(const std::optional<std::string>& value, bool animated) {
  if (!value || !m_picker) return;
  // The titles are compared: in dictionary mode a key matches nothing.
  const int rows = numberOfRowsInComponent(*m_picker, 0);
  for (int i = 0; i < rows; ++i) {
    // The first equal title wins when titles repeat, and without a match the selection stays as it
    // was.
    if (titleForRow(*m_picker, i, 0) == *value) {
      m_picker->selectRow(i, 0, animated);
      return;
    }
  }
}

}  // namespace yarvo

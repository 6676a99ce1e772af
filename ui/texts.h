#pragma once

// The texts a window sets again when the language changes. Each setter runs
// once when it is added and again whenever the widget the Texts belongs to
// receives QEvent::LanguageChange, which Qt sends to every top-level widget
// and on to its children when a translation is installed.

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace ui {

class Texts : public QObject {
    Q_OBJECT
  public:
    // `owner` is a widget (a window or a control) whose language events this
    // follows; the setters may touch anything that lives as long as it.
    explicit Texts(QWidget* owner);

    void add(std::function<void()> set);
    // Runs every setter, then says so.
    void retranslate();

  signals:
    void retranslated();

  protected:
    bool event(QEvent* event) override;

  private:
    std::vector<std::function<void()>> sets_;
};

} // namespace ui

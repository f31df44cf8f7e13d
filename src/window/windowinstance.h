#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace quorlin {

/// A window that exists once per process and is loaded on its first reference. Hiding
/// keeps it loaded with all its contents. When the window system closes it, the window
/// emits unloaded() and deletes itself later; from that moment on the next reference
/// loads a fresh one.
///
/// Window is a FormWindow, with a `void load()` that may throw when it has a load handler.
template <class Window>
class WindowInstance {
public:
    using Factory = std::function<std::unique_ptr<Window>()>;

    explicit WindowInstance(Factory factory) : m_factory(std::move(factory)) {}
    ~WindowInstance() { delete m_window.data(); }
    WindowInstance(const WindowInstance &) = delete;
    WindowInstance &operator=(const WindowInstance &) = delete;

    /// The window, loaded (and hidden) first when it is not: a reference to the window, as
    /// reading one of its controls is, loads it. A load that throws (the preset window's
    /// reads the list) leaves the window unloaded.
    Window &loadIfNeeded() {
        if (!m_window) {
            std::unique_ptr<Window> window = m_factory();
            if constexpr (requires { window->load(); }) {
                window->load();
            }
            Window *raw = window.release();
            QObject::connect(raw, &Window::unloaded, raw, [this] { m_window = nullptr; });
            m_window = raw;
        }
        return *m_window;
    }

    /// The window when it is loaded, otherwise nullptr. Never loads.
    Window *loaded() const { return m_window.data(); }

private:
    Factory m_factory;
    QPointer<Window> m_window;
};

}  // namespace quorlin

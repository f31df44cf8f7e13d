#pragma once

#include "core/form1.h"
#include "fakeplatform.h"
#include "listfile.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace quorlin::test {

/// A fresh main window per test: a temporary current directory with the list, the fake
/// platform and the loaded window, torn down in reverse order.
class MainWindowFixture {
public:
    MainWindowFixture()
        : dir(std::make_unique<ListDir>()), platform(std::make_unique<FakePlatform>()) {}
    ~MainWindowFixture() {
        window.reset();
        // Windows closed by the window system delete themselves later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    /// Writes the list and loads a main window on it. Aborts the test run when either fails.
    form1 &load(const QByteArray &list) {
        if (!dir->write(list)) {
            qFatal("cannot write the list");
        }
        window = std::make_unique<form1>(*platform);
        if (!window->load()) {
            qFatal("the main window did not load");
        }
        return *window;
    }

    std::unique_ptr<ListDir> dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<form1> window;
};

}  // namespace quorlin::test

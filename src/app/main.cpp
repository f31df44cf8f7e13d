#include "platform/guicompat.h"
#include "platform/qtplatform.h"
#include "platform/startup.h"
#include "window/appearance.h"
#include "window/form1.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[]) {
    if (const auto plugin = quorlin::forcedPlatformPlugin(
            qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM"))) {
        qputenv("QT_QPA_PLATFORM", *plugin);
    }
    quorlin::useQt6DisplayScaling();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quorlin::applicationTitle());
    // A Wayland compositor finds a window's menu entry, and so its icon, by this name; the
    // program's own file name would not match it.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUORLIN_APP_ID));

    quorlin::QtPlatform platform(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    quorlin::form1 window(platform);
    if (!window.load()) {
        return EXIT_FAILURE;
    }
    quorlin::centreOnScreen(window);
    window.show();
    return QApplication::exec();
}

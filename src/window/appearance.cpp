#include "window/appearance.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorlin {

QFont designFont(qreal pointSize) {
    QFont font;
    // Qt has no character-set property; the GB2312 charset of the design is met by faces
    // that cover it.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void centreOnScreen(QWidget &window) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    // Before the first show, move() places the window manager's frame at the point, which
    // leaves the client area a title bar too low; setGeometry() places the client area.
    window.setGeometry(QRect(QPoint(area.x() + (area.width() - window.width()) / 2,
                                    area.y() + (area.height() - window.height()) / 2),
                             window.size()));
}

}  // namespace quorlin

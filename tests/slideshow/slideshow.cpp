// The tests' stand-in for a presentation running full screen: one window, full screen on the
// screen it is started on, painted in one colour so that a picture of the screen tells it from
// anything above it, and writing every character typed to it to a file at once, so that a test
// can tell where a presenter's keys went. Beside that file, <record file>.state says "active"
// while the window has the keyboard and "inactive" while it has not, for a display that shows
// nobody which window has it (wine's virtual desktop).
//
//   slideshow <record file> [--topmost] [--colour <name>] [--at <x>,<y>,<width>,<height>]
//
// --topmost keeps it above other windows as well, as some presentation programs do with
// their slideshow window. --at shows it as a plain window there instead, for a display that
// cannot show which of two windows is above the other (wine's), where it stands beside the
// program rather than under it.
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <cstdio>

namespace {

class Slideshow final : public QWidget {
public:
    Slideshow(const QString &record, QColor colour, Qt::WindowFlags flags)
        : QWidget(nullptr, flags), m_record(record), m_colour(colour) {
        setWindowTitle(QStringLiteral("slideshow"));
        setCursor(Qt::BlankCursor);
    }

    bool open() { return m_record.open(QIODevice::WriteOnly | QIODevice::Append); }

protected:
    void changeEvent(QEvent *event) override {
        if (event->type() == QEvent::ActivationChange) {
            QFile state(m_record.fileName() + QStringLiteral(".state"));
            if (state.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                state.write(isActiveWindow() ? "active" : "inactive");
            }
        }
        QWidget::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

    void keyPressEvent(QKeyEvent *event) override {
        // Return as a line end, so that the record reads as the lines typed.
        const QByteArray typed = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                                     ? QByteArrayLiteral("\n")
                                     : event->text().toUtf8();
        if (!typed.isEmpty()) {
            m_record.write(typed);
            m_record.flush();
        }
    }

private:
    QFile m_record;
    QColor m_colour;
};

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fputs(
            "usage: slideshow <record file> [--topmost] [--colour <name>] "
            "[--at <x>,<y>,<width>,<height>]\n",
            stderr);
        return 2;
    }
    Qt::WindowFlags flags = Qt::Window;
    QColor colour(0x20, 0x60, 0xc0);
    QRect at;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--topmost")) {
            flags |= Qt::WindowStaysOnTopHint;
        } else if (args[i] == QLatin1String("--colour") && i + 1 < args.size()) {
            colour = QColor(args[++i]);
        } else if (args[i] == QLatin1String("--at") && i + 1 < args.size()) {
            const QStringList parts = args[++i].split(QLatin1Char(','));
            if (parts.size() == 4) {
                at = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
            }
            if (at.isEmpty()) {
                std::fprintf(stderr, "slideshow: --at wants x,y,width,height\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "slideshow: unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    Slideshow slideshow(args[1], colour, flags);
    if (!slideshow.open()) {
        std::fprintf(stderr, "slideshow: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    if (at.isEmpty()) {
        slideshow.showFullScreen();
    } else {
        slideshow.setGeometry(at);
        slideshow.show();
    }
    return QApplication::exec();
}

// The floor of the start-up to the cover screen: a Qt window of the tablet's
// size that paints what the cover's first frame shows, in the fewest steps
// Qt offers, and quits once it has been painted. It decodes the cover
// picture (the file given, at its full size, as a picture viewer would) and
// draws it over the window, and draws the cover's texts in the cover's
// fonts: the version, the three buttons and the sold-out refresh's notice
// in its box. Nothing else: no screens, no settings, no menu.
//
//   bench_cover_floor PICTURE VERSION_TEXT
#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class CoverFloor : public QWidget
{
public:
    CoverFloor(QString picture, QString version)
        : m_picture(std::move(picture))
        , m_version(std::move(version))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QImage picture = QImageReader(m_picture).read();
        painter.drawImage(rect(), picture);

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xd1, 0x17, 0x17));
        const QRect start(362, 630, 300, 68);
        painter.drawRoundedRect(start, 34, 34);
        painter.setBrush(QColor(0, 0, 0, 110));
        const QRect waiter(24, 24, 110, 44), settings(890, 24, 110, 44);
        painter.drawRoundedRect(waiter, 8, 8);
        painter.drawRoundedRect(settings, 8, 8);
        painter.setBrush(QColor(0, 0, 0, 200));
        const QRect notice(362, 334, 300, 100);
        painter.drawRoundedRect(notice, 10, 10);

        painter.setPen(Qt::white);
        painter.setFont(pixelFont(26, true));
        painter.drawText(start, Qt::AlignCenter, QStringLiteral("开始点菜"));
        painter.setFont(pixelFont(17));
        painter.drawText(waiter, Qt::AlignCenter, QStringLiteral("服务员"));
        painter.drawText(settings, Qt::AlignCenter, QStringLiteral("设置"));
        painter.setFont(pixelFont(15));
        painter.drawText(QRect(34, 726, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, m_version);
        painter.drawText(notice.adjusted(0, 60, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("正在获取估清菜品..."));

        if (m_done)
            return;
        m_done = true;
        QTimer::singleShot(0, qApp, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("painted at %lld ns\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    QString m_picture;
    QString m_version;
    bool m_done = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: bench_cover_floor PICTURE VERSION_TEXT\n");
        return 2;
    }
    CoverFloor window(arguments[1], arguments[2]);
    window.setWindowTitle(QStringLiteral("点菜"));
    window.resize(1024, 768);
    window.show();
    return app.exec();
}

#include "menu_mode/MenuModeImages.h"

#include "foundation/BundleImages.h"
#include "foundation/DrawnPictures.h"
#include "foundation/MenuTools.h"
#include "foundation/PictureFiles.h"
#include "model/FoodItem.h"

#include <QCache>
#include <QCoreApplication>
#include <QRunnable>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QColor kRed(0xc8, 0x1e, 0x1e);
const QColor kDarkRed(0x83, 0x12, 0x0a);
const QColor kGreen(0x2e, 0x9b, 0x3f);
const QColor kOrange(0xf0, 0x8c, 0x1e);
const QColor kGrey(0x9a, 0x9a, 0x9a);

QPixmap canvas(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A shaded round button face.
QPixmap roundButton(int size, const QColor &colour)
{
    QPixmap pixmap = canvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient fill(QPointF(size * 0.38, size * 0.32), size * 0.7);
    fill.setColorAt(0.0, colour.lighter(135));
    fill.setColorAt(1.0, colour.darker(115));
    p.setPen(QPen(QColor(255, 255, 255, 220), 3));
    p.setBrush(fill);
    p.drawEllipse(QRectF(4, 4, size - 8, size - 8));
    return pixmap;
}

// A rounded bar of one colour, as the picture under a text button.
QPixmap barButton(int w, int h, const QColor &fill, const QColor &border)
{
    QPixmap pixmap = canvas(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, fill.lighter(112));
    gradient.setColorAt(1, fill);
    p.setPen(QPen(border, 1.5));
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    return pixmap;
}

QPixmap badge(int w, int h)
{
    QPixmap pixmap = canvas(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xe0, 0x1b, 0x1b));
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), (h - 4) / 2.0, (h - 4) / 2.0);
    return pixmap;
}

QPixmap panel()
{
    const int w = 724, h = 668;
    QPixmap pixmap = canvas(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xd8, 0xc8, 0xb0), 2));
    p.setBrush(QColor(0xfd, 0xfa, 0xf4));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 14, 14);
    QLinearGradient band(0, 0, 0, 54);
    band.setColorAt(0, QColor(0xf3, 0xe6, 0xd0));
    band.setColorAt(1, QColor(0xe9, 0xd7, 0xb8));
    QPainterPath top;
    top.addRoundedRect(QRectF(1, 1, w - 2, 60), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawPath(top);
    p.fillRect(QRectF(1, 40, w - 2, 14), band);
    return pixmap;
}

QPixmap arrow()
{
    QPixmap pixmap = canvas(20, 35);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(5, 5), QPointF(15, 17.5), QPointF(5, 30)}));
    return pixmap;
}

QPixmap radio(bool selected)
{
    QPixmap pixmap = canvas(40, 35);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selected ? kOrange : kGrey, 2.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(20, 17.5), 13, 13);
    if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(20, 17.5), 7, 7);
    }
    return pixmap;
}

QPixmap multi(bool selected)
{
    QPixmap pixmap = canvas(40, 35);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(selected ? kOrange : kGrey, 2.5));
    p.setBrush(selected ? kOrange : QColor(Qt::white));
    p.drawRoundedRect(QRectF(7, 4.5, 26, 26), 5, 5);
    if (selected) {
        p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(13, 18), QPointF(18.5, 24), QPointF(27, 11)}));
    }
    return pixmap;
}

QPixmap returnButton()
{
    QPixmap pixmap = barButton(100, 50, QColor(0xf3, 0xe6, 0xd0), QColor(0xc8, 0xa8, 0x78));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDarkRed, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(30, 13), QPointF(18, 25), QPointF(30, 37)}));
    p.drawLine(QPointF(19, 25), QPointF(80, 25));
    return pixmap;
}

// A page tab at the right edge of the menu.
QPixmap tab(int w, bool selected)
{
    const int h = 88;
    QPixmap pixmap = canvas(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0, 2);
    path.lineTo(w - 8, 2);
    path.quadTo(w - 1, 2, w - 1, 10);
    path.lineTo(w - 1, h - 10);
    path.quadTo(w - 1, h - 2, w - 8, h - 2);
    path.lineTo(0, h - 2);
    path.closeSubpath();
    QLinearGradient fill(0, 0, w, 0);
    if (selected) {
        fill.setColorAt(0, QColor(0x9c, 0x1c, 0x10));
        fill.setColorAt(1, QColor(0xc4, 0x2a, 0x18));
    } else {
        fill.setColorAt(0, QColor(0xe8, 0xd4, 0xae));
        fill.setColorAt(1, QColor(0xf4, 0xe6, 0xc8));
    }
    p.setPen(QPen(selected ? kDarkRed : QColor(0xc8, 0xa8, 0x78), 1));
    p.setBrush(fill);
    p.drawPath(path);
    return pixmap;
}

QPixmap dropShadow()
{
    QPixmap pixmap = canvas(300, 5);
    QPainter p(&pixmap);
    QLinearGradient shade(0, 0, 0, 5);
    shade.setColorAt(0, QColor(0, 0, 0, 60));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(pixmap.rect(), shade);
    return pixmap;
}

QPixmap ribbon()
{
    QPixmap pixmap = canvas(200, 70);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 200, 0);
    fill.setColorAt(0, QColor(0xb8, 0x22, 0x14));
    fill.setColorAt(1, QColor(0xe0, 0x4a, 0x20));
    QPainterPath path;
    path.moveTo(0, 4);
    path.lineTo(200, 4);
    path.lineTo(186, 35);
    path.lineTo(200, 66);
    path.lineTo(0, 66);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    return pixmap;
}

QPixmap card()
{
    QPixmap pixmap = canvas(200, 70);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xe2, 0xd6, 0xc4), 1));
    p.setBrush(QColor(0xfb, 0xf7, 0xf0));
    p.drawRect(QRectF(0.5, 4.5, 199, 61));
    return pixmap;
}

QPixmap topBar()
{
    QPixmap pixmap(1024, 61);
    QPainter p(&pixmap);
    QLinearGradient fill(0, 0, 0, 61);
    fill.setColorAt(0, QColor(0x5a, 0x0c, 0x06));
    fill.setColorAt(1, QColor(0x3a, 0x05, 0x02));
    p.fillRect(pixmap.rect(), fill);
    return pixmap;
}

QPixmap backIcon()
{
    QPixmap pixmap = canvas(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(19, 6), QPointF(9, 16), QPointF(19, 26)}));
    return pixmap;
}

// A bowl, the sign of the dishes already chosen.
QPixmap bowlIcon(int size, const QColor &colour)
{
    QPixmap pixmap = canvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.scale(s, s);
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath bowl;
    bowl.moveTo(4, 14);
    bowl.lineTo(28, 14);
    bowl.quadTo(27, 26, 16, 27);
    bowl.quadTo(5, 26, 4, 14);
    p.drawPath(bowl);
    p.drawLine(QPointF(11, 5), QPointF(13, 11));
    p.drawLine(QPointF(17, 4), QPointF(18, 11));
    return pixmap;
}

// A menu book, the sign of the dish directory.
QPixmap bookIcon(int size, const QColor &colour)
{
    QPixmap pixmap = canvas(size, size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 32.0;
    p.scale(s, s);
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRoundedRect(QRectF(6, 4, 20, 24), 2, 2);
    p.drawLine(QPointF(11, 11), QPointF(21, 11));
    p.drawLine(QPointF(11, 16), QPointF(21, 16));
    p.drawLine(QPointF(11, 21), QPointF(18, 21));
    return pixmap;
}

QPixmap memberHeader()
{
    QPixmap pixmap = canvas(40, 40);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xf0, 0xd8, 0xa8), 2));
    p.setBrush(QColor(0x7a, 0x16, 0x0c));
    p.drawEllipse(QRectF(1, 1, 38, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xd8, 0xa8));
    p.drawEllipse(QPointF(20, 15), 7, 7);
    QPainterPath body;
    body.moveTo(8, 33);
    body.quadTo(20, 17, 32, 33);
    body.closeSubpath();
    p.drawPath(body);
    return pixmap;
}

QPixmap iconButton(const QPixmap &icon)
{
    QPixmap pixmap = barButton(96, 44, kDarkRed, QColor(0xf0, 0xd8, 0xa8));
    QPainter p(&pixmap);
    p.drawPixmap(10, 6, icon);
    return pixmap;
}

QPixmap draw(const QString &base)
{
    static const QHash<QString, std::function<QPixmap()>> painters = {
        // One picture for an unreadable dish picture across the application.
        {QStringLiteral("image_error"),
         [] { return QPixmap::fromImage(BundleImages::imageNamed(QStringLiteral("image_error.png"))); }},
        {QStringLiteral("redtwo"), [] { return badge(35, 28); }},
        {QStringLiteral("clickFeesImage"), [] { return roundButton(70, kRed); }},
        {QStringLiteral("clickFeesImageChange"), [] { return roundButton(70, kGreen); }},
        {QStringLiteral("clickFeesImage_"), [] { return roundButton(80, kGrey); }},
        {QStringLiteral("customTabback"), [] { return panel(); }},
        {QStringLiteral("floatingcellImage"),
         [] { return barButton(100, 40, QColor(0xfb, 0xf4, 0xe6), QColor(0xc8, 0xa8, 0x78)); }},
        {QStringLiteral("floatingcellImage_"), [] { return barButton(100, 40, kOrange, kOrange.darker(120)); }},
        {QStringLiteral("customfeesdel1"), [] { return barButton(100, 40, QColor(0xf2, 0x6d, 0x5b), kRed); }},
        {QStringLiteral("customsave2"), [] { return barButton(100, 40, QColor(0x7c, 0xc9, 0x6b), kGreen); }},
        {QStringLiteral("ArrowButton"), [] { return arrow(); }},
        {QStringLiteral("RadioSelected"), [] { return radio(true); }},
        {QStringLiteral("RadioSelect"), [] { return radio(false); }},
        {QStringLiteral("MultiSelected"), [] { return multi(true); }},
        {QStringLiteral("MultiSelect"), [] { return multi(false); }},
        {QStringLiteral("ReturnButton"), [] { return returnButton(); }},
        {QStringLiteral("lssc01"), [] { return tab(33, false); }},
        {QStringLiteral("lssc0102"), [] { return tab(39, true); }},
        {QStringLiteral("curvy-drop-shadow-bottom"), [] { return dropShadow(); }},
        {QStringLiteral("selected-ribbon"), [] { return ribbon(); }},
        {QStringLiteral("cardview-socialbox-background"), [] { return card(); }},
        {QStringLiteral("pagesettingtopimage111"), [] { return topBar(); }},
        {QStringLiteral("aButton77"), [] { return backIcon(); }},
        {QStringLiteral("aButton33"), [] { return bowlIcon(32, Qt::white); }},
        {QStringLiteral("mmBackButton"), [] { return iconButton(backIcon()); }},
        {QStringLiteral("mmDirectoryButton"), [] { return iconButton(bookIcon(32, QColor(0xf0, 0xd8, 0xa8))); }},
        {QStringLiteral("mmCartButton"), [] { return iconButton(bowlIcon(32, QColor(0xf0, 0xd8, 0xa8))); }},
        {QStringLiteral("mmMemberHeader"), [] { return memberHeader(); }},
    };
    const auto it = painters.constFind(base);
    return it == painters.constEnd() ? QPixmap() : (*it)();
}

} // namespace

namespace MenuModeImages {

QPixmap named(const QString &name)
{
    static DrawnPictures pictures(draw);
    return pictures.named(name);
}

namespace {
// The scaled pictures, by the decoded picture they come from and their size.
QCache<QString, QPixmap> &scaledPictures()
{
    static QCache<QString, QPixmap> scaled(32 * 1024); // cost in KB
    return scaled;
}

QString scaledKey(const QPixmap &picture, QSize size)
{
    return QString::number(picture.cacheKey()) + QLatin1Char(':') + QString::number(size.width())
           + QLatin1Char('x') + QString::number(size.height());
}

qint64 costOf(QSize size)
{
    return qMax<qint64>(1, qint64(size.width()) * size.height() * 4 / 1024);
}

// The one smooth scaling of both the paint and the prefetch: the same
// pixels either way.
QImage scaleSmoothly(const QImage &image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void clearPictureCache()
{
    PictureFiles::clearCache();
    scaledPictures().clear();
}

QPixmap readPicture(const QString &path)
{
    // Pages are laid out again after every change of the cart, and the
    // picker fills its rows at every keystroke: the shared store decodes a
    // picture once while its file stays the same.
    return PictureFiles::read(path);
}

QSize fittedSize(QSize picture, QSize bounds)
{
    const QSizeF size = QSizeF(picture).scaled(QSizeF(bounds), Qt::KeepAspectRatio);
    return size.toSize();
}

QPixmap scaledPicture(const QPixmap &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty() || picture.size() == size)
        return picture;
    const QString key = scaledKey(picture, size);
    if (const QPixmap *kept = scaledPictures().object(key))
        return *kept;
    QPixmap scaled = QPixmap::fromImage(scaleSmoothly(picture.toImage(), size));
    scaledPictures().insert(key, new QPixmap(scaled), costOf(size));
    return scaled;
}

namespace {
// What a worker made of one request: the file that decoded, as it stood,
// its picture, and the picture fitted to the view.
struct Prefetched
{
    QString path;
    QFileInfo info;
    QImage picture;
    QImage scaled;
};

QSet<QString> &picturesAsked()
{
    static QSet<QString> asked;
    return asked;
}

QThreadPool &prefetchPool()
{
    // One thread: the prefetch must not take the cores the page on display
    // needs; a second page is rarely asked for before the first is done.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool(qApp);
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// Where the workers hand their pictures to the main thread: an object of
// its own, so that waiting for them runs nothing else that is queued.
QObject *prefetchReceiver()
{
    static QObject *receiver = new QObject(qApp);
    return receiver;
}

int &prefetchesInFlight()
{
    static int count = 0;
    return count;
}

// Asked pictures whose work has not started when this moves on are passed
// over: the page they were asked for is no longer beside the one on display
// (another page is being shown), or the menu closed.
std::atomic<int> &prefetchGeneration()
{
    static std::atomic<int> generation{0};
    return generation;
}

// On the main thread: the worker's pictures are kept as readPicture and
// scaledPicture keep them, unless the file changed or was read meanwhile.
void keepPrefetched(const Prefetched &done)
{
    picturesAsked().remove(done.path);
    --prefetchesInFlight();
    if (done.picture.isNull())
        return;
    const QFileInfo now(done.path);
    if (now.size() != done.info.size() || now.lastModified() != done.info.lastModified())
        return;
    QPixmap picture = PictureFiles::kept(done.path, now);
    if (picture.isNull()) {
        picture = QPixmap::fromImage(done.picture);
        PictureFiles::keep(done.path, now, picture);
    }
    if (!done.scaled.isNull() && done.scaled.size() != picture.size()) {
        const QString key = scaledKey(picture, done.scaled.size());
        if (!scaledPictures().contains(key))
            scaledPictures().insert(key, new QPixmap(QPixmap::fromImage(done.scaled)), costOf(done.scaled.size()));
    }
}
} // namespace

namespace {
// The work of one request, on any thread.
Prefetched decodeRequest(const PictureRequest &request)
{
    Prefetched done;
    for (const QString &path : request.candidates) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        QImage image = PictureFiles::decode(path);
        if (image.isNull())
            continue;
        done.path = path;
        done.info = info;
        done.picture = std::move(image);
        break;
    }
    if (!done.picture.isNull() && !request.viewSize.isEmpty()) {
        const QSize size = fittedSize(done.picture.size(), request.viewSize);
        if (!size.isEmpty() && size != done.picture.size())
            done.scaled = scaleSmoothly(done.picture, size);
    }
    return done;
}

// Whether the request's picture is kept or asked for already (the first
// candidate that is a file decides, as readPicture would).
bool keptOrAsked(const PictureRequest &request)
{
    for (const QString &path : request.candidates) {
        if (path.isEmpty())
            continue;
        if (picturesAsked().contains(path))
            return true;
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        return !PictureFiles::kept(path, info).isNull();
    }
    return false;
}
} // namespace

void prefetchPictures(const QList<PictureRequest> &requests)
{
    for (const PictureRequest &request : requests) {
        if (keptOrAsked(request))
            continue;
        for (const QString &path : request.candidates)
            picturesAsked().insert(path);
        ++prefetchesInFlight();
        QObject *const receiver = prefetchReceiver();
        const int generation = prefetchGeneration().load(std::memory_order_relaxed);
        prefetchPool().start([request, receiver, generation] {
            // Work passed over still reports back: the asked pictures are
            // then free to be asked for again.
            const Prefetched done = generation == prefetchGeneration().load(std::memory_order_relaxed)
                                        ? decodeRequest(request)
                                        : Prefetched();
            QMetaObject::invokeMethod(
                receiver,
                [done, candidates = request.candidates] {
                    for (const QString &path : candidates)
                        picturesAsked().remove(path);
                    if (done.path.isEmpty()) {
                        --prefetchesInFlight();
                        return;
                    }
                    keepPrefetched(done);
                },
                Qt::QueuedConnection);
        });
    }
}

QThreadPool &prefetchThread()
{
    return prefetchPool();
}

bool isPictureKept(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !PictureFiles::kept(path, info).isNull();
}

void cancelPrefetch()
{
    prefetchGeneration().fetch_add(1, std::memory_order_relaxed);
}

void waitForPrefetch()
{
    prefetchPool().waitForDone();
    while (prefetchesInFlight() > 0)
        QCoreApplication::sendPostedEvents(prefetchReceiver());
}

void preparePictures(const QList<PictureRequest> &requests)
{
    // The prefetch asked for pages beside the one shown before: what it has
    // not started is passed over, what it is doing now is finished and
    // kept (not done twice), and this page's pictures still missing are
    // decoded below.
    cancelPrefetch();
    waitForPrefetch();
    QList<PictureRequest> wanted;
    for (const PictureRequest &request : requests) {
        if (!keptOrAsked(request))
            wanted.append(request);
    }
    if (wanted.isEmpty())
        return;
    std::vector<Prefetched> results(size_t(wanted.size()));
    // The pictures are taken one by one by this thread and by the free
    // workers beside it: with no core free, this thread decodes them all
    // itself, no later than without the workers.
    std::atomic<int> next{0};
    const auto takeAll = [&] {
        for (int i = next++; i < int(wanted.size()); i = next++)
            results[size_t(i)] = decodeRequest(wanted[i]);
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    QSemaphore finished;
    const int count = int(std::min<qsizetype>(wanted.size() - 1, qMax(0, pool->maxThreadCount())));
    std::vector<std::unique_ptr<QRunnable>> helpers;
    for (int i = 0; i < count; ++i) {
        helpers.emplace_back(QRunnable::create([&takeAll, &finished] {
            takeAll();
            finished.release();
        }));
        helpers.back()->setAutoDelete(false);
        pool->start(helpers.back().get());
    }
    takeAll();
    // A helper that has not started yet is not waited for.
    int started = 0;
    for (const std::unique_ptr<QRunnable> &helper : helpers)
        started += pool->tryTake(helper.get()) ? 0 : 1;
    finished.acquire(started);
    for (const Prefetched &done : results) {
        if (done.path.isEmpty())
            continue;
        ++prefetchesInFlight(); // keepPrefetched counts it out
        keepPrefetched(done);
    }
}

QPixmap dishPicture(const QString &path)
{
    const QPixmap picture = readPicture(path);
    return picture.isNull() ? named(QStringLiteral("image_error.png")) : picture;
}

QString thumbnailPath(const FoodItem &dish)
{
    return MenuTools::joinFileName(MenuTools::getConfigDir(), QStringLiteral("ff") + dish.name + QStringLiteral(".jpg"));
}

} // namespace MenuModeImages

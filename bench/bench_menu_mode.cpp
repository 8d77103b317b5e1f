// The page-mode menu on the large generated menu (10,000 dishes, 500 pages
// of 20 dishes in all eight layouts): building one page view with its tiles
// (the pictures of the tiles drawn beforehand at their frame sizes, as the
// picture sync leaves them), with and without painting it, and one search
// keystroke in the floating dish picker (the search over every dish on a
// page and the dish rows in view filled again). Goals: a page within one
// frame (16 ms), a keystroke under 2 ms.
//
//   bench_menu_mode [google benchmark flags]
#include "DishPicture.h"
#include "LargeMenuBench.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "menu_mode/FeesItemView.h"
#include "menu_mode/MMFloatingViewCtl.h"
#include "menu_mode/MMMainViewCtl.h"
#include "menu_mode/MMPageCollectionView.h"
#include "menu_mode/MenuModeImages.h"
#include "menu_mode/PageCell.h"
#include "menu_mode/PageView.h"
#include "model/MenuData.h"
#include "platform/AppFolders.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <map>
#include <memory>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The first page of each layout, in layout code order.
std::map<QString, MMPagePtr> &pagesByLayout()
{
    static std::map<QString, MMPagePtr> pages;
    return pages;
}

bool prepare()
{
    if (!benchsupport::loadLargeMenu(workDir().path()))
        return false;

    // The tile pictures of the measured pages and the thumbnails of the
    // dishes the searches list first.
    const QString config = MenuTools::getConfigDir();
    for (const MMPagePtr &page : MenuData::sharedInstance().mmPageManage->pageList) {
        if (!page->pageMode || pagesByLayout().count(page->pageMode->code))
            continue;
        pagesByLayout()[page->pageMode->code] = page;
        const auto &frames = page->pageMode->frameList;
        for (qsizetype i = 0; i < frames.size() && i < qsizetype(page->foodItemList.size()); ++i) {
            const FoodItemPtr &dish = page->foodItemList[size_t(i)];
            const QSize size = frames[i].size().toSize();
            QFile tile(config + dish->name + QStringLiteral(".jpg"));
            if (tile.open(QIODevice::WriteOnly))
                tile.write(possimgen::drawDishPicture(dish->name, dish->code, size));
            if (page->pageMode->name == QStringLiteral("一图")) {
                QFile named(config + dish->horizontal_picture);
                if (named.open(QIODevice::WriteOnly))
                    named.write(possimgen::drawDishPicture(dish->name, dish->code, size));
            }
        }
    }
    int thumbnails = 0;
    for (const MMPagePtr &page : MenuData::sharedInstance().mmPageManage->pageList) {
        for (const FoodItemPtr &dish : page->foodItemList) {
            if (thumbnails++ >= 300)
                break;
            QFile thumb(config + QStringLiteral("ff") + dish->name + QStringLiteral(".jpg"));
            if (thumb.open(QIODevice::WriteOnly))
                thumb.write(possimgen::drawDishPicture(dish->name, dish->code, QSize(80, 80)));
        }
    }
    return true;
}

MMPagePtr pageOfLayout(int code)
{
    const auto it = pagesByLayout().find(QString::number(code));
    return it == pagesByLayout().end() ? MMPagePtr() : it->second;
}

using benchsupport::settle;

// One page laid out anew in a page cell, the tiles of the previous layout
// deleted, as when the paged view hands a cell another page. Cold: no
// picture of the page decoded before (its first showing: the pictures are
// decoded side by side on the free cores); warm: the pictures decoded
// before (a page shown again, or laid out again after a change of the
// cart).
void pageView(benchmark::State &state, bool cold, bool paint)
{
    const MMPagePtr page = pageOfLayout(int(state.range(0)));
    if (!page) {
        state.SkipWithError("no page of that layout");
        return;
    }
    PageCell cell;
    cell.resize(973, 678);
    QImage frame(973, 678, QImage::Format_ARGB32_Premultiplied);
    cell.setPage(page);
    settle();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            MenuModeImages::clearPictureCache();
            state.ResumeTiming();
        }
        cell.setPage(page);
        settle();
        if (paint)
            cell.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel(page->pageMode->name.toStdString());
}
// A page turned to after the page beside it was shown: its pictures were
// decoded and scaled meanwhile (the prefetch), as a guest turning the
// pages finds them.
void BM_PageViewAndPaintPrefetched(benchmark::State &state)
{
    const MMPagePtr page = pageOfLayout(int(state.range(0)));
    if (!page) {
        state.SkipWithError("no page of that layout");
        return;
    }
    PageCell cell;
    cell.resize(973, 678);
    QImage frame(973, 678, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        MenuModeImages::clearPictureCache();
        MenuModeImages::prefetchPictures(FeesItemView::pictureRequests(page));
        MenuModeImages::waitForPrefetch();
        state.ResumeTiming();
        cell.setPage(page);
        settle();
        cell.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetLabel(page->pageMode->name.toStdString());
}

// The page-mode menu on screen (made once).
MMMainViewCtl *menuOnScreen()
{
    static MMMainViewCtl *menu = [] {
        QWidget *window = platform::ScreenHost::window();
        window->resize(1024, 768);
        auto *root = new platform::Screen;
        root->makeRoot();
        auto *screen = new MMMainViewCtl;
        root->present(screen, false);
        window->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        return screen;
    }();
    return menu;
}

void reportKeySamples(benchmark::State &state, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["p50_ms"] = samples[samples.size() / 2];
        state.counters["p90_ms"] = samples[std::min(samples.size() - 1, samples.size() * 9 / 10)];
        state.counters["max_ms"] = samples.back();
    }
}

// The page-mode menu on screen, the right arrow key pressed: the time from
// the key to the window's frame painted and flushed, over 100 pages turned
// one after the other from a first showing (no picture decoded before).
// Between two keys the guest looks at the page (the prefetch of the pages
// beside it ends). Reports the 50th and 90th percentiles and the worst.
// Presses the right arrow key once per iteration, from a first showing, and
// times the key to the flushed frame; betweenKeys(timer) runs untimed after
// each frame.
template <typename BetweenKeys>
void keyToFlushedFrame(benchmark::State &state, BetweenKeys betweenKeys)
{
    MMMainViewCtl *menu = menuOnScreen();
    QWidget *window = platform::ScreenHost::window();
    MenuModeImages::waitForPrefetch();
    settle();
    MenuModeImages::clearPictureCache();
    std::vector<double> samples;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(menu->collectionView, &press);
        window->repaint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000);
        state.PauseTiming();
        betweenKeys(timer);
        state.ResumeTiming();
    }
    MenuModeImages::waitForPrefetch();
    settle();
    reportKeySamples(state, std::move(samples));
}

void BM_KeyToFlushedFrame(benchmark::State &state)
{
    keyToFlushedFrame(state, [](const QElapsedTimer &) {
        MenuModeImages::waitForPrefetch();
        settle();
    });
}

// The same with the key held down: a key every 33 ms (a keyboard's repeat),
// the event loop running in between, the prefetch not waited for. The
// pages turned to have been asked for but not always decoded yet; what the
// prefetch was asked for the pages left behind is passed over.
void BM_KeyToFlushedFrameHeld(benchmark::State &state)
{
    keyToFlushedFrame(state, [](const QElapsedTimer &timer) {
        while (timer.elapsed() < 33)
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(33 - timer.elapsed()));
    });
}

void BM_PageView(benchmark::State &state) { pageView(state, true, false); }
void BM_PageViewWarm(benchmark::State &state) { pageView(state, false, false); }
void BM_PageViewAndPaint(benchmark::State &state) { pageView(state, true, true); }

// One keystroke in the picker's search field: the search and the dish
// rows in view filled again; with paint, also the window drawn again.
void searchKeystroke(benchmark::State &state, const QString &text, bool paint)
{
    static MMFloatingViewCtl *picker = [] {
        auto *screen = new MMFloatingViewCtl;
        screen->viewDidLoad();
        screen->show();
        settle();
        return screen;
    }();
    QImage window(picker->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picker->searchBar_textDidChange(text);
        if (paint)
            picker->render(&window);
        benchmark::DoNotOptimize(picker->searchPageArray.size());
        // The next keystroke starts from the kind's list again.
        state.PauseTiming();
        picker->searchBar_textDidChange(QString());
        settle();
        state.ResumeTiming();
    }
    picker->searchBar_textDidChange(text);
    state.counters["results"] = double(picker->searchPageArray.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the page layouts read the screen's scale
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!prepare()) {
        std::fprintf(stderr, "the large menu did not load\n");
        return 1;
    }
    for (int layout = 1; layout <= 8; ++layout) {
        benchmark::RegisterBenchmark("BM_PageView", BM_PageView)->Arg(layout)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PageViewWarm", BM_PageViewWarm)->Arg(layout)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PageViewAndPaint", BM_PageViewAndPaint)
            ->Arg(layout)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PageViewAndPaintPrefetched", BM_PageViewAndPaintPrefetched)
            ->Arg(layout)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_KeyToFlushedFrame", BM_KeyToFlushedFrame)
        ->Iterations(100)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KeyToFlushedFrameHeld", BM_KeyToFlushedFrameHeld)
        ->Iterations(100)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    const std::pair<const char *, QString> searches[] = {
        {"BM_SearchKeystroke/one_digit", QStringLiteral("1")},
        {"BM_SearchKeystroke/brief_code_upper_case", QStringLiteral("CP12")},
        {"BM_SearchKeystroke/name", QStringLiteral("鸡丁")},
        {"BM_SearchKeystroke/code", QStringLiteral("105")},
        {"BM_SearchKeystroke/nothing_found", QStringLiteral("zzz")},
    };
    for (const auto &[name, text] : searches) {
        benchmark::RegisterBenchmark(name, [text](benchmark::State &state) { searchKeystroke(state, text, false); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + "_and_paint").c_str(),
                                     [text](benchmark::State &state) { searchKeystroke(state, text, true); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

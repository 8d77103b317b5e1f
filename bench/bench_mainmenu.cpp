// The kind-list menu on the large generated menu (10,000 dishes in 200
// kinds): one search keystroke (the catalogue search and the result grid's
// model updated, with the tiles in view filled again), the search alone,
// and, measured apart, a full reload of the dish grid and of the menu's
// three tables. Goal: a keystroke under 2 ms.
//
//   bench_mainmenu [google benchmark flags]
#include "DishPicture.h"
#include "LargeMenuBench.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "mainmenu/MainMenuCollView.h"
#include "mainmenu/MainMenuKindTableView.h"
#include "mainmenu/MainMenuSearchCollDataSource.h"
#include "mainmenu/MainMenuViewCtl.h"
#include "model/ForEachDish.h"
#include "model/MenuData.h"
#include "platform/AppFolders.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

bool prepare()
{
    if (!benchsupport::loadLargeMenu(workDir().path()))
        return false;
    // The tile pictures of the first dishes, as the picture sync leaves them.
    const QString config = MenuTools::getConfigDir();
    int written = 0;
    forEachDish(MenuData::sharedInstance().foodInfoOper->firstKindArr, [&](const FoodItemPtr &dish) {
        QFile tile(config + dish->name + QStringLiteral(".jpg"));
        if (tile.open(QIODevice::WriteOnly))
            tile.write(possimgen::drawDishPicture(dish->name, dish->code, QSize(250, 200)));
        return ++written < 300;
    });
    return true;
}

using benchsupport::settle;

// The menu on display in the host's window, its search view open.
MainMenuViewCtl *menu()
{
    static MainMenuViewCtl *screen = [] {
        QWidget *window = platform::ScreenHost::window();
        auto *root = new platform::Screen;
        root->makeRoot();
        auto *created = new MainMenuViewCtl;
        root->present(created, false);
        window->show();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        created->onBtnSearchCick();
        settle();
        return created;
    }();
    return screen;
}

// One keystroke: the text searched and the result grid's sections and tiles
// in view made again.
void BM_SearchKeystroke(benchmark::State &state, const QString &text)
{
    MainMenuViewCtl *screen = menu();
    for (auto _ : state) {
        screen->searchBar_textDidChange(text);
        benchmark::DoNotOptimize(screen->collOfSearch->numberOfSections());
        state.PauseTiming();
        screen->searchBar_textDidChange(QString()); // the next keystroke starts from every kind
        settle();
        state.ResumeTiming();
    }
    screen->searchBar_textDidChange(text);
    int found = 0;
    for (int s = 0; s < screen->collOfSearch->numberOfSections(); ++s)
        found += screen->collOfSearch->numberOfItems(s);
    state.counters["results"] = found;
    state.counters["tiles_in_view"] = double(screen->collOfSearch->visibleCells().size());
}

// The catalogue search alone.
void BM_SearchOnly(benchmark::State &state, const QString &text)
{
    const FoodInfoOper &catalogue = *MenuData::sharedInstance().foodInfoOper;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.searchFoodItemBy(text));
}

// A full reload of the dish grid: its sections counted, the tiles in view
// filled again (their pictures decoded before).
void BM_GridReload(benchmark::State &state)
{
    MainMenuViewCtl *screen = menu();
    screen->onBtnSearchCick(); // the search view closed
    settle();
    for (auto _ : state) {
        screen->foodCollView->reloadData();
        benchmark::DoNotOptimize(screen->foodCollView->numberOfSections());
    }
    state.counters["tiles_in_view"] = double(screen->foodCollView->visibleCells().size());
    screen->onBtnSearchCick();
    settle();
}

// What the menu does on each "updateCount" and appearance: the dish grid,
// the result grid and the kind table reloaded.
void BM_ReloadDataview(benchmark::State &state)
{
    MainMenuViewCtl *screen = menu();
    for (auto _ : state)
        screen->reloadDataview();
}

// The kind table alone redrawn (each kind a grid reaches moves its chosen row).
void BM_KindTableReload(benchmark::State &state)
{
    MainMenuViewCtl *screen = menu();
    for (auto _ : state)
        screen->kindTabView->reloadData();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!prepare()) {
        std::fprintf(stderr, "the large menu did not load\n");
        return 1;
    }
    const std::pair<const char *, QString> searches[] = {
        {"one_digit", QStringLiteral("1")},
        {"brief_code_upper_case", QStringLiteral("CP12")},
        {"name", QStringLiteral("鸡丁")},
        {"code", QStringLiteral("105")},
        {"nothing_found", QStringLiteral("zzz")},
    };
    for (const auto &[name, text] : searches) {
        benchmark::RegisterBenchmark((std::string("BM_SearchKeystroke/") + name).c_str(),
                                     [text](benchmark::State &state) { BM_SearchKeystroke(state, text); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_SearchOnly/") + name).c_str(),
                                     [text](benchmark::State &state) { BM_SearchOnly(state, text); })
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_GridReload", BM_GridReload)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_ReloadDataview", BM_ReloadDataview)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_KindTableReload", BM_KindTableReload)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

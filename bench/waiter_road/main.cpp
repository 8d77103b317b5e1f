// The waiter's road at restaurant scale, small case against large case.
//
//   bench_waiter_road [google benchmark flags]
#include "WaiterRoadBench.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    waiterroad::registerSendOrderBenchmarks();
    waiterroad::registerDeskBoardBenchmarks();
    const BenchMedians::Figures figures = BenchMedians::run(argc, argv);
    waiterroad::printSendOrderFigures(figures);
    waiterroad::printDeskBoardFigures(figures);
    return 0;
}

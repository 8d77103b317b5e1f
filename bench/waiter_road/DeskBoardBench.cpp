#include "WaiterRoadBench.h"

namespace waiterroad {

void registerDeskBoardBenchmarks() {}

void printDeskBoardFigures(const BenchMedians::Figures &) {}

} // namespace waiterroad

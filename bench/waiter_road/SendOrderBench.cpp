#include "WaiterRoadBench.h"

namespace waiterroad {

void registerSendOrderBenchmarks() {}

void printSendOrderFigures(const BenchMedians::Figures &) {}

} // namespace waiterroad

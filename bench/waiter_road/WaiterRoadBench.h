#pragma once
// The waiter's road at restaurant scale: each part registers its
// benchmarks before the run and prints its ratios (large case against the
// small case measured in the same run) after it.
#include "../BenchMedians.h"

namespace waiterroad {

// The send-order screen: a tick or "+" on a row, opening the screen on a
// bill, reading a bill into the cart.
void registerSendOrderBenchmarks();
void printSendOrderFigures(const BenchMedians::Figures &figures);

// The waiter main screen's desk board: a desk tap, a group or state choice,
// the desk-state refresh.
void registerDeskBoardBenchmarks();
void printDeskBoardFigures(const BenchMedians::Figures &figures);

} // namespace waiterroad

#pragma once

// Registers the return and gift screens by their TAG ("WaiterFunctionTDCtl",
// "WaiterFunctionZDCtl"), replacing what stood there, and the footer view's
// interface file ("ZDTablefooterView"). Calling it again changes nothing.
void registerReturnGiftScreens();

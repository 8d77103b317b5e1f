#pragma once
#include "model/Qcfs.h"
#include "platform/Alert.h"

#include <vector>

// The whole order's serving-mode chooser, the same on both send screens (the
// guest's cart and the waiter's send-order screen).
namespace ServingModeChooser {

// Title "起菜方式", cancel "关闭", then one button per mode in order: the
// answer's index 1 is modes[0].
platform::AlertSpec alertSpec(const std::vector<QcfsPtr> &modes);

} // namespace ServingModeChooser

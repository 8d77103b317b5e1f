/*
 * Builds the serving-mode alert; a null mode still gets an empty button, so answer indices stay
 * aligned with modes.
 */
#include "cart/ServingModeChooser.h"

namespace ServingModeChooser {

platform::AlertSpec alertSpec(const std::vector<QcfsPtr> &modes)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("起菜方式");
    spec.cancelButton = QStringLiteral("关闭");
    for (const QcfsPtr &mode : modes)
        spec.otherButtons << (mode ? mode->name : QString());
    return spec;
}

} // namespace ServingModeChooser

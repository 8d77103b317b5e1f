#include "package/MMPackageCollCell.h"

MMPackageCollCell::MMPackageCollCell(QWidget *parent)
    : PackageGridCell(false, parent)
{
    setObjectName(QLatin1String(TAG));
}

void MMPackageCollCell::report(int tag)
{
    // Held for the call: the press redraws the screen, which replaces its
    // data source.
    if (const std::shared_ptr<MMPackageCollCellInerface> target = interface.lock())
        target->onMMPackageCollCellBtnClick(tag, selPackageItem);
}

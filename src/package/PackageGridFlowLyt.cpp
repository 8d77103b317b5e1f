/*
 * Gives every cell, whatever its section or index, the design size scaled by MenuTools' factors.
 */
#include "package/PackageGridFlowLyt.h"

#include "foundation/MenuTools.h"

QSize PackageGridFlowLyt::collectionView_layout_sizeForItemAtIndexPath(PackageGridView *, int, int)
{
    return QSize(qRound(215 * MenuTools::scaleX()), qRound(260 * MenuTools::scaleY()));
}

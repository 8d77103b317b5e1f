/*
 * Default base-data operations: downloading reports no fetch started, and neither load does
 * anything or calls its finish callback.
 */
#include "basedata/BaseDataInterface.h"

bool BaseDataInterface::downloadBaseData(Finish)
{
    return false;
}

void BaseDataInterface::loadBaseData(Finish)
{
}

void BaseDataInterface::loadBaseDataPicture(Finish)
{
}

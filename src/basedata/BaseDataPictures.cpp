#include "basedata/BaseDataPictures.h"

#include "basedata/BaseDataFields.h"
#include "foundation/ImageHelper.h"
#include "model/MenuData.h"
#include "platform/AppFolders.h"

#include <QFileInfo>
#include <QtNumeric>
#include <cmath>

QString BaseDataPictures::localName(const QString &picName)
{
    // Most names hold no "JPG": they are shared as they are (looked for by
    // hand: the name of every dish passes here twice in a load).
    const QChar *const chars = picName.constData();
    bool found = false;
    for (qsizetype i = 0; i + 2 < picName.size() && !found; ++i)
        found = chars[i] == u'J' && chars[i + 1] == u'P' && chars[i + 2] == u'G';
    if (!found)
        return picName;
    QString name = picName;
    name.replace(QLatin1String("JPG"), QLatin1String("jpg"));
    return name;
}

std::optional<qint64> BaseDataPictures::fileSize(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return std::nullopt;
    return info.size();
}

bool BaseDataPictures::isCurrent(qint64 actualSize, const QString &declaredSize)
{
    const std::optional<float> declared = basedata::strictFloat(declaredSize);
    // No stored file has a size of 2^53 bytes or more; such a number (or one
    // beyond 64 bits) cannot describe it, and converting it could overflow.
    if (!declared || std::fabs(*declared) >= 0x1p53f)
        return false;
    const qint64 expected = static_cast<qint64>(*declared); // truncated to whole bytes
    qint64 difference = 0;
    if (qSubOverflow(actualSize, expected, &difference))
        return false;
    return difference >= -2 && difference <= 2;
}

void BaseDataPictures::makeDishPictures(const MenuData &menuData, const QString &configDir)
{
    // Tile pictures, page by page; a dish on several tiles keeps the last.
    for (const MMPagePtr &page : menuData.mmPageManage->pageList) {
        if (!page->pageMode)
            continue;
        const auto &frames = page->pageMode->frameList;
        const qsizetype tiles = qMin(frames.size(), qsizetype(page->foodItemList.size()));
        for (qsizetype i = 0; i < tiles; ++i) {
            const FoodItem &food = *page->foodItemList[size_t(i)];
            const QRectF &frame = frames[i];
            const QString &horizontal = food.horizontal_picture;
            const QString &vertical = food.vertical_picture;
            QString picture;
            if (!horizontal.isEmpty() && !vertical.isEmpty())
                picture = frame.width() < frame.height() ? vertical : horizontal;
            else
                picture = horizontal.isEmpty() ? vertical : horizontal;
            if (picture.isEmpty() || frame.height() < 100)
                continue;
            if (!platform::isSinglePathComponent(picture) || !platform::isSinglePathComponent(food.name))
                continue;
            ImageHelper::resetImageSizeWithFromPath(configDir + picture, configDir + food.name + QLatin1String(".jpg"),
                                                    frame.size(), 0.5f);
        }
    }

    // Thumbnails of the tile pictures, for every dish of the catalogue.
    for (const FirstKindPtr &first : menuData.foodInfoOper->firstKindArr) {
        for (const SecondKindPtr &second : first->secKindArr) {
            for (const FoodItemPtr &food : second->foodItemArr) {
                if (!platform::isSinglePathComponent(food->name))
                    continue;
                ImageHelper::resetImageSizeWithFromPath(configDir + food->name + QLatin1String(".jpg"),
                                                        configDir + QLatin1String("ff") + food->name
                                                            + QLatin1String(".jpg"),
                                                        QSizeF(80, 80), 1.0f);
            }
        }
    }
}

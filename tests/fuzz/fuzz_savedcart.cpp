// The saved cart: a property list read, written and read again gives the
// same list; a cart file read into the page-mode cart (against the sample
// restaurant's menu), saved, reloaded and saved again gives the same file.
#include "FuzzSupport.h"

#include "cart/MMShopCartManage.h"
#include "cart/PropertyList.h"
#include "model/MenuData.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    fuzzsupport::loadSampleRestaurant(MenuData::sharedInstance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<QVariant> root = PropertyList::parse(bytes)) {
        const QByteArray saved = PropertyList::serialize(*root);
        const std::optional<QVariant> reloaded = PropertyList::parse(saved);
        if (!reloaded)
            fuzzsupport::fail("a written property list cannot be read", saved);
        const QByteArray savedAgain = PropertyList::serialize(*reloaded);
        if (savedAgain != saved)
            fuzzsupport::fail("a property list reads back differently", saved, savedAgain);
    }

    const std::shared_ptr<MMShopCartManage> cart = MenuData::sharedInstance().mmShopCartManage;
    const QString path = MMShopCartManage::plistPath();
    fuzzsupport::writeBytes(path, bytes);
    cart->clear(false);
    cart->readPList();
    cart->writePList();
    const QByteArray first = fuzzsupport::readBytes(path);
    cart->clear(false);
    cart->readPList();
    cart->writePList();
    const QByteArray second = fuzzsupport::readBytes(path);
    if (first != second)
        fuzzsupport::fail("a saved cart reloads differently", first, second);
    cart->clear(false);
    fuzzsupport::settle();
    return 0;
}

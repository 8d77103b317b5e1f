#include "basedata/BaseData.h"

#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/BaseDataReader.h"
#include "basedata/ConfigOper.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "platform/AppFolders.h"
#include "platform/MainQueue.h"
#include "platform/Notifier.h"
#include "platform/ProgressOverlay.h"
#include "platform/Screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmapCache>

namespace {
const QString HAD_DATA = QStringLiteral("hadData");

QString appMenuDir()
{
    QDir dir(MenuTools::getBaseDataDir());
    dir.cdUp();
    return dir.absolutePath() + QLatin1Char('/');
}

// The cover screen is known by its class name, so this layer needs no
// screen header; subclasses count.
bool isCoverScreen(const QObject *screen)
{
    for (const QMetaObject *meta = screen ? screen->metaObject() : nullptr; meta; meta = meta->superClass()) {
        const QByteArray name(meta->className());
        if (name == "CoverViewCtl" || name.endsWith("::CoverViewCtl"))
            return true;
    }
    return false;
}

void removePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}
} // namespace

BaseData::BaseData()
    : netUtil(NetUtil::create())
{
}

BaseData::~BaseData() = default;

std::shared_ptr<BaseData> BaseData::create()
{
    return std::shared_ptr<BaseData>(new BaseData());
}

QString BaseData::pictureProgress(int index, int count)
{
    return QStringLiteral("正在下载菜谱数据: %1 / %2 ").arg(index).arg(count);
}

QString BaseData::stagingDir()
{
    return appMenuDir() + QStringLiteral("staging/");
}

QString BaseData::functionDir()
{
    return appMenuDir() + QStringLiteral("function/");
}

void BaseData::closePrograssDialog()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void BaseData::setPrograssDialogMsg(const QString &text)
{
    if (hud)
        hud->setText(text);
}

// ---- the sync ---------------------------------------------------------

void BaseData::downloadData(platform::Screen *controller)
{
    viewController = controller;
    platform::Notifier::instance().post(QStringLiteral("stop"));
    closePrograssDialog();
    if (controller)
        hud = platform::ProgressOverlay::showOver(controller, MSG_DOWNLOADING, true);
    // The stored base data stays until the new file is known to be good.
    removePath(stagingDir());
    QDir().mkpath(stagingDir());
    downLoadFuncData();
}

bool BaseData::downLoadFuncData()
{
    Preference::commitInfo(Constance::SYS_DATA_TYPE, Constance::SYS_DATA_T12);
    auto loader = std::make_shared<T12BaseData>();
    loader->setBaseDataDir(stagingDir());
    basedataImp = loader;
    auto self = shared_from_this();
    loader->downloadBaseData([self](int code, const QString &) { self->downloadFinished(code); });
    return true;
}

void BaseData::downloadFinished(int code)
{
    if (code != Constance::RESULT_CODE_YES) {
        downloadFailed();
        return;
    }
    // A server error page saved as the file is no base data.
    if (!BaseDataReader::readDocument(stagingDir() + Constance::E_JCSJ)) {
        downloadFailed();
        return;
    }
    auto self = shared_from_this();
    basedataImp->loadBaseDataPicture([self](int, const QString &) { self->loadConfigData(); });
}

void BaseData::downloadFailed()
{
    removePath(stagingDir());
    platform::Notifier::instance().post(QStringLiteral("again"));
    closePrograssDialog();
    platform::Alerts::notice(MSG_DOWNLOAD_FAILED);
}

bool BaseData::loadConfigData()
{
    // Pictures about to be replaced must not be shown from the cache.
    QPixmapCache::clear();
    downConfigImg();
    return true;
}

void BaseData::downConfigImg()
{
    const std::shared_ptr<ConfigOper> pictures = MenuData::sharedInstance().configOper;
    if (pictures->pic_info.isEmpty()) {
        endStep(pictures);
        return;
    }
    auto self = shared_from_this();
    downloadConfigDataItemPic(0, [self, pictures] { self->endStep(pictures); });
}

QString BaseData::picturePath(const QJsonObject &entry, bool coverStaged)
{
    const QJsonValue name = entry.value(QLatin1String("pic_name"));
    if (!name.isString())
        return QString();
    const QString local = BaseDataPictures::localName(name.toString());
    if (!platform::isSinglePathComponent(local))
        return QString();
    if (coverStaged && local == BaseDataPictures::HOME_PICTURE)
        return stagingDir() + local;
    return MenuTools::getConfigDir() + local;
}

void BaseData::downloadConfigDataItemPic(int index, std::function<void()> finish)
{
    const std::shared_ptr<ConfigOper> pictures = MenuData::sharedInstance().configOper;
    // Current pictures follow one another in this loop; only a fetch goes
    // through the event loop, so a long run of them needs no stack.
    for (int i = index;; ++i) {
        const int count = int(pictures->pic_info.size());
        if (i >= count) {
            finish();
            return;
        }
        setPrograssDialogMsg(pictureProgress(i + 1, count));
        const QJsonObject entry = pictures->pic_info.at(i);
        const QString path = picturePath(entry, true);
        const QJsonValue size = entry.value(QLatin1String("pic_size"));
        if (path.isEmpty() || !size.isString() || !basedata::strictFloat(size.toString()))
            continue;
        if (QFileInfo::exists(path)) {
            const std::optional<qint64> actual = BaseDataPictures::fileSize(path);
            if (!actual)
                continue;
            if (BaseDataPictures::isCurrent(*actual, size.toString()))
                continue;
            QFile::remove(path);
        }
        // The server knows the picture by the name it listed.
        auto self = shared_from_this();
        const auto next = [self, i, finish](const auto &) { self->downloadConfigDataItemPic(i + 1, finish); };
        netUtil->downloadFileImage(entry.value(QLatin1String("pic_name")).toString(), Constance::DOWN_FILE_CONFIG,
                                   path, next, next);
        return;
    }
}

bool BaseData::swapInStagedData()
{
    const QString stagedFile = stagingDir() + Constance::E_JCSJ;
    const QString baseDir = MenuTools::getBaseDataDir();
    const QString oldDir = appMenuDir() + QStringLiteral("basedata.old/");
    removePath(oldDir);
    // Keep the old folder aside until the new file is in place.
    if (!QDir().rename(QDir(baseDir).absolutePath(), QDir(oldDir).absolutePath()))
        return false;
    QDir().mkpath(baseDir);
    if (!QFile::rename(stagedFile, baseDir + Constance::E_JCSJ)) {
        removePath(baseDir);
        QDir().rename(QDir(oldDir).absolutePath(), QDir(baseDir).absolutePath());
        return false;
    }
    // The old base data goes now, and the saved cart with it.
    Preference::commitInfo(HAD_DATA, false);
    removePath(oldDir);
    removePath(functionDir());
    const QString cover = MenuTools::getConfigDir() + BaseDataPictures::HOME_PICTURE;
    removePath(cover);
    QFile::rename(stagingDir() + BaseDataPictures::HOME_PICTURE, cover);
    removePath(stagingDir());
    return true;
}

void BaseData::endStep(const std::shared_ptr<ConfigOper> &pictures)
{
    if (!swapInStagedData()) {
        downloadFailed();
        return;
    }
    // Files this small are error pages stored as pictures.
    for (const QJsonObject &entry : pictures->pic_info) {
        const QString path = picturePath(entry, false);
        if (path.isEmpty())
            continue;
        const std::optional<qint64> size = BaseDataPictures::fileSize(path);
        if (size && *size <= 4000)
            QFile::remove(path);
    }
    Preference::commitInfo(Constance::ISFIRSTUSE, true);
    closePrograssDialog();
    loadBaseDataFromSetting(viewController);
}

bool BaseData::downLoadConfigData()
{
    auto self = shared_from_this();
    netUtil->downloadFile(
        Constance::DOWN_FILE_NAME_CONFIG, Constance::DOWN_FILE_CONFIG,
        MenuTools::getConfigDir() + Constance::DOWN_FILE_NAME_CONFIG,
        [self](const QString &) {
            // Like the sync, the base data goes to the staging folder first,
            // whichever folder the loader last worked on.
            auto *loader = dynamic_cast<T12BaseData *>(self->basedataImp.get());
            if (!loader) {
                self->downloadFailed();
                return;
            }
            removePath(stagingDir());
            QDir().mkpath(stagingDir());
            loader->setBaseDataDir(stagingDir());
            self->basedataImp->downloadBaseData([self](int code, const QString &) {
                if (code == Constance::RESULT_CODE_YES)
                    self->downloadFinished(code);
                else
                    self->downloadFailed();
            });
        },
        [self](const NetError &error) {
            self->closePrograssDialog();
            platform::Alerts::notice(error.domain);
        });
    return true;
}

// ---- the load ---------------------------------------------------------

void BaseData::loadBaseDataFromSetting(platform::Screen *controller)
{
    closePrograssDialog();
    if (controller)
        hud = platform::ProgressOverlay::showOver(controller, MSG_LOADING, true);
    loadBaseDataFromLoading(controller, true);
}

void BaseData::loadBaseDataFromLoading(platform::Screen *controller, bool exists)
{
    closePrograssDialog();
    viewController = controller;
    basedataImp = std::make_shared<T12BaseData>();
    MenuData::sharedInstance().clear();
    QPointer<platform::Screen> guarded(controller);
    basedataImp->loadBaseData([this, exists, guarded](int code, const QString &message) {
        finishLoading(code, message, exists, guarded);
    });
}

void BaseData::finishLoading(int code, const QString &message, bool exists, platform::Screen *controller)
{
    Q_UNUSED(controller)
    closePrograssDialog();
    if (code != Constance::RESULT_CODE_YES) {
        platform::Alerts::notice(message);
        if (onLoadFailed)
            onLoadFailed(viewController);
        else
            presentScreen(QStringLiteral("SettingViewCtl"), viewController);
        return;
    }

    Preference::commitInfo(HAD_DATA, true);
    if (isFromSetting) {
        platform::Alerts::notice(MSG_LOADED);
    } else if (isCoverScreen(viewController)) {
        platform::AlertSpec spec;
        spec.title = QStringLiteral("通知");
        spec.message = MSG_LOADED;
        spec.otherButtons = {QStringLiteral("好")};
        platform::Notifier::instance().post(QStringLiteral("again"));
        platform::AlertView *alert = platform::Alerts::show(spec);
        platform::runAfter(3000, alert, [alert] { alert->clickButton(0); });
    } else if (viewController) {
        if (onLoaded)
            onLoaded(viewController);
        else
            presentScreen(QStringLiteral("CoverViewCtl"), viewController);
    }

    if (exists)
        BaseDataPictures::makeDishPictures(MenuData::sharedInstance(), MenuTools::getConfigDir());
}

void BaseData::presentScreen(const QString &tag, platform::Screen *controller)
{
    if (!controller || !platform::ScreenRegistry::has(tag))
        return;
    platform::Screen *screen = platform::ScreenRegistry::create(tag);
    if (!screen)
        return;
    if (tag == QLatin1String("CoverViewCtl"))
        Constance::setUsingCoverViewCtl(screen);
    controller->present(screen, false);
}

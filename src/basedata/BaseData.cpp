#include "basedata/BaseData.h"

#include "basedata/BaseDataDocument.h"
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

#include <cstdio>
#include <utility>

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

// Moves the file at from to to in one step, replacing a file there: a reader
// sees the old file or the new one, never none.
bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Where a picture is fetched to before it takes its place; pictures come one
// at a time, so one file serves.
QString incomingPicture()
{
    return BaseData::stagingDir() + QStringLiteral("picture.incoming");
}

// What a fetch of this size or less stores is a server's error page, not a
// picture (the sync deletes such files at its end).
constexpr qint64 kErrorPageBytes = 4000;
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

QString BaseData::oldBaseDataDir()
{
    return appMenuDir() + QStringLiteral("basedata.old/");
}

void BaseData::restoreInterruptedSwap()
{
    const QString oldDir = oldBaseDataDir();
    if (!QFileInfo(oldDir).isDir())
        return;
    const QString baseDir = MenuTools::getBaseDataDir();
    if (QFileInfo::exists(baseDir + Constance::E_JCSJ)) {
        // The new base data made it in; the old folder was about to go.
        removePath(oldDir);
        return;
    }
    removePath(baseDir);
    QDir().rename(QDir(oldDir).absolutePath(), QDir(baseDir).absolutePath());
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
    picturesFailed = 0;
    m_syncedMenu.reset();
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
    // A server error page saved as the file is no base data, and neither is
    // a file that would leave the menu without a dish. The catalogue read to
    // tell is kept for the load at the end of the sync (the file does not
    // change in between), so the 13 MB of a large menu are parsed once.
    std::optional<BaseDataDocument> document = BaseDataDocument::read(stagingDir() + Constance::E_JCSJ);
    auto menu = std::make_shared<MenuData>();
    if (document) {
        BaseDataReader reader(*menu);
        reader.setRecordVersion(false); // recorded when the load takes the catalogue over
        reader.read(*document);
    }
    if (!document || !BaseDataReader::holdsDishes(*menu)) {
        downloadFailed();
        return;
    }
    m_syncedMenu = std::move(menu);
    m_syncedVersion = BaseDataReader::versionOf(*document);
    auto self = shared_from_this();
    if (auto *loader = dynamic_cast<T12BaseData *>(basedataImp.get())) {
        loader->appendPictures(*document);
        document.reset(); // not held while the pictures come
        loadConfigData();
        return;
    }
    basedataImp->loadBaseDataPicture([self](int, const QString &) { self->loadConfigData(); });
}

void BaseData::downloadFailed()
{
    m_syncedMenu.reset();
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

QString BaseData::picturePath(const QJsonObject &entry)
{
    const QJsonValue name = entry.value(QLatin1String("pic_name"));
    if (!name.isString())
        return QString();
    const QString local = BaseDataPictures::localName(name.toString());
    if (!platform::isSinglePathComponent(local))
        return QString();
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
        const QString path = picturePath(entry);
        const QJsonValue size = entry.value(QLatin1String("pic_size"));
        if (path.isEmpty() || !size.isString() || !basedata::strictFloat(size.toString()))
            continue;
        if (QFileInfo::exists(path)) {
            const std::optional<qint64> actual = BaseDataPictures::fileSize(path);
            if (!actual)
                continue;
            if (BaseDataPictures::isCurrent(*actual, size.toString()))
                continue;
        }
        // The old copy stays until the new one has arrived. The server knows
        // the picture by the name it listed.
        const QString staged = incomingPicture();
        removePath(staged);
        auto self = shared_from_this();
        netUtil->downloadFileImage(
            entry.value(QLatin1String("pic_name")).toString(), Constance::DOWN_FILE_CONFIG, staged,
            [self, i, finish, staged, path](const QString &) {
                self->pictureArrived(staged, path);
                self->downloadConfigDataItemPic(i + 1, finish);
            },
            [self, i, finish, staged](const NetError &) {
                removePath(staged);
                ++self->picturesFailed;
                self->downloadConfigDataItemPic(i + 1, finish);
            });
        return;
    }
}

void BaseData::pictureArrived(const QString &staged, const QString &path)
{
    const std::optional<qint64> size = BaseDataPictures::fileSize(staged);
    if (!size) {
        ++picturesFailed;
        return;
    }
    if (*size <= kErrorPageBytes) {
        // An error page: the end of the sync would delete it, so the old
        // copy is kept rather than replaced by it.
        removePath(staged);
        return;
    }
    // The cover picture belongs to the new base data: it is put in place
    // together with the base-data file.
    const QString target = QFileInfo(path).fileName() == BaseDataPictures::HOME_PICTURE
                               ? stagingDir() + BaseDataPictures::HOME_PICTURE
                               : path;
    if (!replaceFile(staged, target)) {
        removePath(staged);
        ++picturesFailed;
    }
}

bool BaseData::swapInStagedData()
{
    const QString stagedFile = stagingDir() + Constance::E_JCSJ;
    const QString baseDir = MenuTools::getBaseDataDir();
    const QString oldDir = oldBaseDataDir();
    // An old folder left by an interrupted swap may be the only base data.
    restoreInterruptedSwap();
    removePath(oldDir);
    // Keep the old folder aside until the new file is in place; a stop in
    // between is mended by restoreInterruptedSwap at the next start.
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
    // A cover picture that did not arrive keeps the old one.
    const QString stagedCover = stagingDir() + BaseDataPictures::HOME_PICTURE;
    if (QFileInfo::exists(stagedCover))
        replaceFile(stagedCover, MenuTools::getConfigDir() + BaseDataPictures::HOME_PICTURE);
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
        const QString path = picturePath(entry);
        if (path.isEmpty())
            continue;
        const std::optional<qint64> size = BaseDataPictures::fileSize(path);
        if (size && *size <= kErrorPageBytes)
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
    restoreInterruptedSwap();
    basedataImp = std::make_shared<T12BaseData>();
    MenuData::sharedInstance().clear();
    QPointer<platform::Screen> guarded(controller);
    if (const std::shared_ptr<MenuData> synced = std::exchange(m_syncedMenu, nullptr)) {
        // The sync has just put in place the file it read: its catalogue is
        // the one a reading of the stored file gives.
        MenuData::sharedInstance() = std::move(*synced);
        BaseDataReader::recordVersion(m_syncedVersion);
        finishLoading(Constance::RESULT_CODE_YES, QStringLiteral("1"), exists, guarded);
        return;
    }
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
    // After a sync that could not fetch every picture, the user is told so
    // instead of hearing that all went well.
    const QString done = picturesFailed > 0 ? MSG_PICTURES_FAILED : MSG_LOADED;
    if (isFromSetting) {
        platform::Alerts::notice(done);
    } else if (isCoverScreen(viewController)) {
        platform::AlertSpec spec;
        spec.title = QStringLiteral("通知");
        spec.message = done;
        spec.otherButtons = {QStringLiteral("好")};
        platform::Notifier::instance().post(QStringLiteral("again"));
        platform::AlertView *alert = platform::Alerts::show(spec);
        platform::runAfter(3000, alert, [alert] { alert->clickButton(0); });
    } else {
        if (viewController) {
            if (onLoaded)
                onLoaded(viewController);
            else
                presentScreen(QStringLiteral("CoverViewCtl"), viewController);
        }
        if (picturesFailed > 0)
            platform::Alerts::notice(done);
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

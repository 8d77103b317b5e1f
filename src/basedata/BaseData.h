#pragma once
#include "basedata/BaseDataInterface.h"
#include "net/NetUtil.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ConfigOper;
class MenuData;
namespace platform {
class ProgressOverlay;
class Screen;
}

// Replaces the stored base data with a fresh copy from the POS server (the
// sync) and loads the stored base data into the catalogues (at start and
// after each sync). One object per sync or load, made with create(); the
// screen that starts it may drop it at once, since every pending step keeps
// it alive.
//
// The sync downloads into a staging folder and checks the new file before
// anything stored is touched: a failed download, or a file without a single
// dish, leaves the old menu, the saved cart and "hadData" as they were. The
// new file is parsed once: the catalogue read from it for the check gives
// the picture list too, and the load that ends the sync takes it over. Dish
// pictures are fetched, only those missing or of the wrong size, beside the
// old copies and put in their place once they have arrived: a picture that
// cannot be fetched keeps its old copy, and the sync then ends with
// MSG_PICTURES_FAILED instead of MSG_LOADED.
class BaseData : public std::enable_shared_from_this<BaseData>
{
public:
    static std::shared_ptr<BaseData> create();
    ~BaseData();

    NetUtilPtr netUtil;                            // fetches the pictures
    QPointer<platform::ProgressOverlay> hud;       // the overlay shown now, if any
    std::shared_ptr<BaseDataInterface> basedataImp; // the loader
    QPointer<platform::Screen> viewController;     // the screen the road works for
    bool isFromSetting = false;                    // set by the settings screen
    int picturesFailed = 0;                        // pictures this sync could not fetch

    // What follows a load. onLoaded runs after a successful load that
    // neither the settings screen nor a cover screen started (the start-up
    // load): it presents the cover screen. onLoadFailed runs after the alert
    // of a failed load: it presents the settings screen. When not set, the
    // screens registered as "CoverViewCtl" and "SettingViewCtl" are
    // presented over the controller, without animation (the cover screen
    // is then recorded in Constance::usingCoverViewCtl).
    std::function<void(platform::Screen *controller)> onLoaded;
    std::function<void(platform::Screen *controller)> onLoadFailed;

    // Texts of the road.
    static inline const QString MSG_DOWNLOADING = QStringLiteral("正在下载基础数据...");
    static inline const QString MSG_DOWNLOAD_FAILED = QStringLiteral("基础数据下载失败，请重试！");
    static inline const QString MSG_LOADING = QStringLiteral("正在加载菜谱数据");
    static inline const QString MSG_LOADED = QStringLiteral("载入基础数据完成");
    static inline const QString MSG_PICTURES_FAILED = QStringLiteral("部分图片下载失败，请重新同步菜谱数据");
    static QString pictureProgress(int index, int count); // "正在下载菜谱数据: i / n "

    // The sync, started by the settings screen.
    void downloadData(platform::Screen *controller);
    bool downLoadFuncData();
    bool loadConfigData();
    void downConfigImg();
    void downloadConfigDataItemPic(int index, std::function<void()> finish);
    // Fetches "config.dat" and then the base data; nothing calls it.
    bool downLoadConfigData();

    // The load: shows "正在加载菜谱数据" and loads, making the resized pictures.
    void loadBaseDataFromSetting(platform::Screen *controller);
    // Empties the data holder and loads the stored base data into it; the
    // completion has run when this returns. exists: the pictures were just
    // fetched, so the resized tile pictures and thumbnails are made.
    void loadBaseDataFromLoading(platform::Screen *controller, bool exists);

    void closePrograssDialog();
    void setPrograssDialogMsg(const QString &text);

    // Folders of the sync.
    static QString stagingDir();  // where the sync downloads, next to basedata/
    static QString functionDir(); // the function folder (deleted with the base data)
    static QString oldBaseDataDir(); // the stored base data while the new one is moved in

    // Puts back the stored base data that a sync left aside when it stopped
    // halfway through moving the new base data in; drops the old folder when
    // the new one made it. Runs before every load and every swap.
    static void restoreInterruptedSwap();

private:
    BaseData();
    void downloadFinished(int code);
    void downloadFailed();
    // A picture fetch answered: the new copy at staged replaces the one at
    // path (the cover picture waits in the staging folder for the swap).
    void pictureArrived(const QString &staged, const QString &path);
    // Puts the staged base-data file (and cover picture) in place of the
    // stored base data, which goes with the saved cart and the function
    // folder, and stores "hadData" false; false when the new file could not
    // be moved in, in which case the old base data is back in place.
    bool swapInStagedData();
    void endStep(const std::shared_ptr<ConfigOper> &pictures);
    void finishLoading(int code, const QString &message, bool exists, platform::Screen *controller);
    // The local path of a picture entry: the configuration folder and the
    // entry's local name; empty when the entry has no usable file name.
    static QString picturePath(const QJsonObject &entry);
    void presentScreen(const QString &tag, platform::Screen *controller);

    // What the sync read from the new file, until the load takes it over.
    std::shared_ptr<MenuData> m_syncedMenu;
    QString m_syncedVersion;
};

using BaseDataPtr = std::shared_ptr<BaseData>;

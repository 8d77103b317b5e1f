// Qt's own texts in the tablet's language, and a catalogue that is missing
// or broken: Qt speaks English then, and nothing else changes.
#include "platform/QtTranslations.h"
#include "support/TestEnv.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a socket says when nothing listens on the port it connects to.
QString refusedConnectionText()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return QStringLiteral("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    QTcpSocket socket;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    return socket.errorString();
}

QString cancelButtonText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

class QtTranslations : public testing::Test
{
protected:
    // The other tests of this program see Qt in Chinese, as the tablet does.
    void TearDown() override { platform::installQtTranslations(); }
};

} // namespace

TEST_F(QtTranslations, QtSpeaksChineseOnlyWithItsCatalogue)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    {
        QFile file(QDir(broken.path()).filePath(QLatin1String(platform::QT_TRANSLATION) + QLatin1String(".qm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a catalogue at all");
    }
    struct Case
    {
        const char *name;
        QString folder;
        bool installed;
        QString refused;
        QString cancel;
    };
    const QString english = QStringLiteral("Connection refused");
    const QList<Case> cases{
        {"Qt's folder", QString(), true, QStringLiteral("连接被拒绝"), QStringLiteral("取消")},
        {"an empty folder", empty.path(), false, english, QStringLiteral("Cancel")},
        {"the catalogue's name on a file that is none", broken.path(), false, english, QStringLiteral("Cancel")},
        {"Qt's folder again", platform::qtTranslationsFolder(), true, QStringLiteral("连接被拒绝"), QStringLiteral("取消")},
        {"a folder that does not exist", empty.path() + QStringLiteral("/gone"), false, english, QStringLiteral("Cancel")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::installQtTranslations(c.folder), c.installed);
        EXPECT_EQ(refusedConnectionText(), c.refused);
        EXPECT_EQ(cancelButtonText(), c.cancel);
    }
}

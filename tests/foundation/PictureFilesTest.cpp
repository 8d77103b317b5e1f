// The one store of decoded dish pictures that both menus read: a picture is
// decoded once while its file stays the same, and again once it changed.
#include "foundation/PictureFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool writePicture(const QString &path, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

} // namespace

TEST(PictureFiles, KeepsADecodedPictureWhileItsFileStaysTheSame)
{
    PictureFiles::clearCache();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("东坡肉.jpg"));
    ASSERT_TRUE(writePicture(path, QSize(40, 30), Qt::red));

    const QPixmap first = PictureFiles::read(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(40, 30));
    EXPECT_EQ(PictureFiles::read(path).cacheKey(), first.cacheKey()) << "handed out again, not decoded again";
    EXPECT_EQ(PictureFiles::kept(path, QFileInfo(path)).cacheKey(), first.cacheKey());

    // Another picture in the same file: decoded afresh.
    ASSERT_TRUE(writePicture(path, QSize(60, 30), Qt::blue));
    const QPixmap second = PictureFiles::read(path);
    EXPECT_EQ(second.size(), QSize(60, 30));
    EXPECT_NE(second.cacheKey(), first.cacheKey());

    // A picture decoded elsewhere (the page-mode prefetch) is handed out as kept.
    const QString other = dir.filePath(QStringLiteral("松鼠桂鱼.jpg"));
    ASSERT_TRUE(writePicture(other, QSize(20, 20), Qt::green));
    const QPixmap decoded = QPixmap::fromImage(PictureFiles::decode(other));
    PictureFiles::keep(other, QFileInfo(other), decoded);
    EXPECT_EQ(PictureFiles::read(other).cacheKey(), decoded.cacheKey());

    PictureFiles::clearCache();
    EXPECT_TRUE(PictureFiles::kept(path, QFileInfo(path)).isNull());
}

TEST(PictureFiles, NoPictureWithoutAFileThatHoldsOne)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("not-a-picture.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_TRUE(PictureFiles::read(QString()).isNull());
    EXPECT_TRUE(PictureFiles::read(dir.filePath(QStringLiteral("missing.jpg"))).isNull());
    EXPECT_TRUE(PictureFiles::read(text).isNull());
    EXPECT_TRUE(PictureFiles::read(dir.path()).isNull()) << "a folder";
}

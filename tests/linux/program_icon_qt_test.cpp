// The icon the program builds in is the icon file's first image, pixel for
// pixel as Qt's own icon reader decodes it.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include "app/program_icon_qt.h"
#include "linux/qt_app.h"

namespace zelvaro {
namespace {

class ProgramIconTest : public ::testing::Test, test::WithQtApp {};

TEST_F(ProgramIconTest, IsTheIconFilesFirstImage) {
    QImageReader reader(QStringLiteral(ZELVARO_ICON_FILE), "ICO");
    const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull()) << reader.errorString().toStdString();

    const QIcon icon = ProgramIcon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{expected.size()});
    const QImage built =
        icon.pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(built.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < built.height(); ++y)
        for (int x = 0; x < built.width(); ++x)
            if (built.pixel(x, y) != expected.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // Not a blank square: the hand is there, on a clear ground.
    EXPECT_EQ(qAlpha(built.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(built.pixel(8, 8)), 255);
}

} // namespace
} // namespace zelvaro

#include "launchertest.h"

#include "qeltbrisca.h"
#include "qeltimagebutton.h"
#include "shellexecute.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QUrl>

namespace {

const QColor kPlain(0, 160, 0);
const QColor kMark(220, 0, 0);
const QColor kPressed(240, 220, 0);

// Every pixel of the background tells where it is.
QColor backgroundAt(int x, int y)
{
    return QColor(x % 256, y % 256, 100);
}

QImage positionedBackground(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, backgroundAt(x, y));
    }
    return image;
}

// Transparent but for a mark in the middle.
QImage markedPicture(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = size.height() / 4; y < size.height() * 3 / 4; ++y) {
        for (int x = size.width() / 4; x < size.width() * 3 / 4; ++x)
            image.setPixelColor(x, y, kMark);
    }
    return image;
}

QColor pixel(const QPixmap& picture, int x, int y)
{
    return picture.toImage().pixelColor(x, y);
}

const char* const kMenu = R"(<brisca><menu>
  <menuitem name="go"><action name="url"><url>https://www.example.com/</url></action>
    <button x="100" y="50"><image>go</image></button></menuitem>
  <menuitem name="bare"><action name="exit"/><button><image>bare</image></button></menuitem>
</menu></brisca>)";

// A disc whose button "go" at (100, 50) has a plain picture, a marked
// normal picture, no hover picture and a small pressed picture; the button
// "bare" has no pictures at all.
class ButtonTest : public LauncherTest {
protected:
    void runOnDisc()
    {
        QImage pressed(10, 10, QImage::Format_ARGB32);
        pressed.fill(kPressed);
        const QString program = writeTestDisc(
            {{"background_en_us", writePicture("background_en_us", positionedBackground({300, 200}))},
             {"go_en_us", writePicture("go_en_us", {40, 20}, kPlain)},
             {"go_en_us_01", writePicture("go_en_us_01", markedPicture({40, 20}))},
             {"go_en_us_03", writePicture("go_en_us_03", pressed)}},
            kMenu);
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, {"LANG=en_US.UTF-8"}));
    }

    TQeltImageButton* button(TQeltBrisca& dialog, const QString& name)
    {
        for (TQeltImageButton* candidate : dialog.buttons()) {
            if (candidate->pictureName() == name)
                return candidate;
        }
        return nullptr;
    }
};

TEST_F(ButtonTest, TheLooksShowTheBackgroundUnderTheButtonThroughTheirPictures)
{
    if (!qelttest::isChildRun())
        return runOnDisc();
    TQeltBrisca dialog;
    TQeltImageButton* go = button(dialog, "go_en_us");
    ASSERT_NE(nullptr, go);
    EXPECT_EQ(QPoint(100, 50), go->pos());
    EXPECT_EQ(QSize(40, 20), go->size());

    const QPixmap normal = go->picture(TQeltImageButton::Normal);
    ASSERT_EQ(QSize(40, 20), normal.size());
    EXPECT_EQ(backgroundAt(100, 50), pixel(normal, 0, 0));
    EXPECT_EQ(backgroundAt(139, 69), pixel(normal, 39, 19));
    EXPECT_EQ(kMark, pixel(normal, 20, 10));

    // Without a hover picture the plain one shows, not the normal look.
    const QPixmap hover = go->picture(TQeltImageButton::Hover);
    ASSERT_EQ(QSize(40, 20), hover.size());
    EXPECT_EQ(kPlain, pixel(hover, 0, 0));
    EXPECT_EQ(kPlain, pixel(hover, 20, 10));

    // The pressed look has the button's size, whatever its picture's.
    const QPixmap pressed = go->picture(TQeltImageButton::Pressed);
    ASSERT_EQ(QSize(40, 20), pressed.size());
    EXPECT_EQ(kPressed, pixel(pressed, 5, 5));
    EXPECT_EQ(backgroundAt(130, 65), pixel(pressed, 30, 15));
}

TEST_F(ButtonTest, TheButtonDrawsTheLookOfItsState)
{
    if (!qelttest::isChildRun())
        return runOnDisc();
    TQeltBrisca dialog;
    TQeltImageButton* go = button(dialog, "go_en_us");
    ASSERT_NE(nullptr, go);
    EXPECT_EQ(kMark, go->grab().toImage().pixelColor(20, 10));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(101, 51));
    QApplication::sendEvent(go, &enter);
    EXPECT_EQ(kPlain, go->grab().toImage().pixelColor(20, 10));
    QTest::mousePress(go, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(kPressed, go->grab().toImage().pixelColor(5, 5));
    EXPECT_EQ(backgroundAt(130, 65), go->grab().toImage().pixelColor(30, 15));
}

TEST_F(ButtonTest, AButtonWithoutPicturesIsEmpty)
{
    if (!qelttest::isChildRun())
        return runOnDisc();
    TQeltBrisca dialog;
    TQeltImageButton* bare = button(dialog, "bare_en_us");
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(QSize(0, 0), bare->size());
    EXPECT_TRUE(bare->picture(TQeltImageButton::Normal).isNull());
    EXPECT_TRUE(bare->picture(TQeltImageButton::Pressed).isNull());
}

TEST_F(ButtonTest, OnlyALeftReleaseOverTheButtonRunsTheAction)
{
    if (!qelttest::isChildRun())
        return runOnDisc();
    int opened = 0;
    qeltSetShellOpener([&opened](const QUrl&) { return ++opened, true; });
    TQeltBrisca dialog;
    TQeltImageButton* go = button(dialog, "go_en_us");
    ASSERT_NE(nullptr, go);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(101, 51));
    QEvent leave(QEvent::Leave);

    QApplication::sendEvent(go, &enter);
    EXPECT_EQ(TQeltImageButton::Hover, go->state());
    QTest::mousePress(go, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(TQeltImageButton::Pressed, go->state());
    QTest::mouseRelease(go, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(TQeltImageButton::Hover, go->state());
    EXPECT_EQ(1, opened);

    // Dragged off before the release: nothing runs.
    QTest::mousePress(go, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(go, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(TQeltImageButton::Normal, go->state());
    EXPECT_EQ(1, opened);

    // Other mouse buttons do nothing.
    QApplication::sendEvent(go, &enter);
    QTest::mousePress(go, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(go, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(TQeltImageButton::Hover, go->state());
    EXPECT_EQ(1, opened);

    // Off and back on while held: the release over the button counts.
    QTest::mousePress(go, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::sendEvent(go, &leave);
    EXPECT_EQ(TQeltImageButton::Normal, go->state());
    QApplication::sendEvent(go, &enter);
    EXPECT_EQ(TQeltImageButton::Pressed, go->state());
    QTest::mouseRelease(go, Qt::LeftButton, {}, QPoint(39, 19));
    EXPECT_EQ(2, opened);
    QApplication::sendEvent(go, &leave);
    EXPECT_EQ(TQeltImageButton::Normal, go->state());
    qeltSetShellOpener({});
}

} // namespace

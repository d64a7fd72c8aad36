/*
 * Checks how the menu dialog is built from brisca.xml and from the pictures in the program's own
 * archive: where buttons stand, which items are left out, which locale is settled and how
 * oversized pictures are treated. The dialog reads these from the running program's disc, so most
 * tests have two halves. The outer run writes a disc and starts the same test from it, and the
 * inner run constructs TQeltBrisca and compares. Expected values reach the inner run through the
 * test parameter, the environment or the log's path, as the halves share no memory.
 */
#include "launchertest.h"

#include "qeltaction.h"
#include "qeltbrisca.h"
#include "qeltimagebutton.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltstpmsilibrary.h"
#include "qeltxmlnode.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace {

// A menu file around the menu's own elements.
QString menuFile(const QString& menu)
{
    return QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<brisca><product>Qelt</product><menu>%1</menu></brisca>\n")
        .arg(menu);
}

// A menu item whose button shows the picture image.
QString item(const QString& image, const QString& buttonAttributes = QString(),
             const QString& action = "<action name=\"exit\"/>")
{
    // The image also names the item, and through it the action. The width of 9 matches no picture
    // used here, so a button sized by it instead of by its picture would be noticed. The three
    // texts are put in at once, so a percent sign in one of them is not taken for a place to fill.
    return QString("<menuitem name=\"%1\">%2<button %3><image>%1</image><width>9</width></button></menuitem>")
        .arg(image, action, buttonAttributes);
}

QString logText(const QString& file)
{
    QFile log(file);
    // A log that cannot be opened gives an empty text, so a search in it simply fails.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// Runs a part of the test in a process whose own archive holds pictures.
class MenuTest : public LauncherTest {
protected:
    // The dialog made the process's library object and gave its own
    // reference back: the process's and this one remain.
    static void expectTheMsiLibraryReferenceGivenBack()
    {
        // Takes a reference of its own, which is why the count is 2 and why it is given back at
        // the end.
        TStpMsiLibrary* library = stpMsiLibrary();
        EXPECT_EQ(2, library->refCount());
        // Building the dialog must not load the library itself.
        EXPECT_FALSE(library->isLoaded());
        library->deref();
    }

    QString picture(const QString& name, const QSize& size, const QColor& colour = Qt::darkBlue)
    {
        return writePicture(name, size, colour);
    }
};

struct SMenuButton {
    QString image;
    QString attributes;
    // The size of the picture, which the button takes over.
    QSize size;
};

struct SLayoutCase {
    const char* name;
    QString menu; // the menu's own elements before the items
    QList<SMenuButton> buttons;
    // One place for each button, in the order of the menu.
    QList<QPoint> places;
    int beyondTheScreen = 0; // numbers logged as beyond what a screen holds
};

void PrintTo(const SLayoutCase& c, std::ostream* out)
{
    *out << c.name;
}

class MenuLayoutTest : public MenuTest, public ::testing::WithParamInterface<SLayoutCase> {};

// Without a place of its own a button stands at x + (width - its width) / 2, and the stack begins
// at y + (height - stack height) / 2. The stack height is the sum of the buttons and the spacing
// between them. In the first case the stack is 120 high, so the buttons begin at (199 - 120) / 2 =
// 39 and stand at (325 - 225) / 2 = 50.
TEST_P(MenuLayoutTest, ButtonsStandCentredInTheMenuAreaUnlessTheyNameTheirPlace)
{
    const SLayoutCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        // The background's size is the same for all cases and differs from every menu area, so the
        // size check below shows that the dialog follows the picture and not the width and height
        // of the menu.
        QMap<QString, QString> pictures{{"background_en_us", picture("background_en_us", {400, 300})}};
        QString items;
        for (const SMenuButton& button : c.buttons) {
            pictures.insert(button.image + "_en_us", picture(button.image + "_en_us", button.size, Qt::red));
            items += item(button.image, button.attributes);
        }
        // The menu's numbers are placed before its items in the file.
        const QString program = writeTestDisc(pictures, menuFile(c.menu + items));
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, {"LANG=en_US.UTF-8"}));
        return;
    }
    // Must be open before the dialog is made, since the numbers are read and reported in its
    // constructor.
    qeltLog().open(path("log.txt"));
    TQeltBrisca dialog;
    QList<QPoint> places;
    for (TQeltImageButton* button : dialog.buttons())
        places.append(button->pos());
    EXPECT_EQ(c.places, places);
    EXPECT_EQ(QSize(400, 300), dialog.size());
    const QStringList log = qelttest::logMessages(qeltLog().path());
    // Counts exactly, so a number wrongly refused is caught as well as one wrongly accepted.
    EXPECT_EQ(c.beyondTheScreen, std::count_if(log.begin(), log.end(), [](const QString& line) {
                  return line.startsWith("ERROR The ") && line.endsWith("lies beyond what a screen holds: taken as 0");
              })) << log.join('\n').toStdString();
}

// A fixed y restarts the stack: 165 + 30 + 5 puts the next button at 200. Halves round toward
// zero: (21 - 24) / 2 is -1, not -2. A malformed number is 0 without a message, but -40 is a valid
// height and gives (-40 - 20) / 2 = -30. The limit is 32767 either way: -32767 + (32767 - 100) / 2
// = -16434 is still computed, while 32768 is logged and taken as 0.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLayoutTest,
    ::testing::Values(
        SLayoutCase{"ThreeButtonsInTheExampleArea",
                    "<width>325</width><height>199</height><x>0</x><y>0</y><spacing>0</spacing>",
                    {{"a", "", {225, 40}}, {"b", "", {225, 40}}, {"c", "", {225, 40}}},
                    {{50, 39}, {50, 79}, {50, 119}}},
        SLayoutCase{"AFixedYMovesTheFollowingButtons",
                    "<width>325</width><height>199</height><spacing>5</spacing>",
                    {{"a", "", {225, 40}}, {"b", "y=\"165\"", {225, 30}}, {"c", "", {225, 40}}},
                    {{50, 39}, {50, 165}, {50, 200}}},
        SLayoutCase{"ANonNumericXIsZero",
                    "<width>325</width><height>100</height><x>10</x><y>20</y>",
                    {{"a", "x=\"abc\"", {225, 40}}, {"b", "x=\"7\"", {200, 40}}},
                    {{0, 30}, {7, 70}}},
        SLayoutCase{"MalformedNumbersCountAsZero",
                    "<width>wide</width><height>-40</height><x>12</x><y>3.5</y><spacing>x</spacing>",
                    {{"a", "", {100, 20}}},
                    {{-38, -30}}},
        SLayoutCase{"AreaSmallerThanTheStackRoundsTowardZero",
                    "<width>101</width><height>21</height><spacing>4</spacing>",
                    {{"a", "", {100, 10}}, {"b", "", {100, 10}}},
                    {{0, -1}, {0, 13}}},
        // Numbers of a crafted disc at the ends of int, and beyond them.
        SLayoutCase{"MenuNumbersAtTheEndsOfIntCountAsZero",
                    "<width>2147483647</width><height>-2147483648</height><x>-2147483648</x>"
                    "<y>2147483647</y><spacing>2147483647</spacing>",
                    {{"a", "", {100, 10}}, {"b", "", {100, 10}}, {"c", "", {100, 10}}},
                    {{-50, -15}, {-50, -5}, {-50, 5}},
                    5},
        SLayoutCase{"MenuNumbersBeyondIntCountAsZero",
                    "<width>99999999999</width><height>-99999999999</height><spacing>-2147483649</spacing>",
                    {{"a", "", {100, 10}}},
                    {{-50, -5}},
                    3},
        SLayoutCase{"ButtonPlacesAtTheEndsOfIntCountAsZero",
                    "<width>300</width><height>100</height>",
                    {{"a", "x=\"2147483647\" y=\"-2147483648\"", {100, 10}},
                     {"b", "x=\"-2147483648\"", {100, 10}},
                     {"c", "y=\"2147483647\"", {100, 10}}},
                    {{0, 0}, {0, 10}, {100, 0}},
                    4},
        SLayoutCase{"NumbersUpToTheScreensLimitStand",
                    "<width>32767</width><height>-32767</height><x>-32767</x><y>32767</y><spacing>32767</spacing>",
                    {{"a", "", {100, 10}}, {"b", "x=\"32767\" y=\"32767\"", {100, 10}},
                     {"c", "x=\"32768\" y=\"-32768\"", {100, 10}}},
                    {{-16434, -16398}, {32767, 32767}, {0, 0}},
                    2}),
    [](const ::testing::TestParamInfo<SLayoutCase>& info) { return std::string(info.param.name); });

// The six items differ in their action alone, and each has its picture, so an item that is missing
// was left out because of its action.
TEST_F(MenuTest, ItemsThatDoNotApplyOrHaveNoKnownTypeAreLeftOut)
{
    if (!qelttest::isChildRun()) {
        const QString items =
            item("ia32", "", "<action name=\"exit\"><architecture>ia32</architecture></action>") +
            item("amd64", "", "<action name=\"exit\"><architecture>amd64</architecture></action>") +
            item("both", "", "<action name=\"url\"><architecture> ia32\namd64 </architecture></action>") +
            item("upper", "", "<action name=\"exit\"><architecture>AMD64</architecture></action>") +
            item("unknown", "", "<action name=\"URL\"/>") +
            item("plain", "", "<action name=\"setup\"/>");
        QMap<QString, QString> pictures{{"background_en_us", picture("background_en_us", {300, 300})}};
        for (const char* name : {"ia32", "amd64", "both", "upper", "unknown", "plain"})
            pictures.insert(QString("%1_en_us").arg(name), picture(QString("%1_en_us").arg(name), {50, 20}));
        const QString program = writeTestDisc(pictures, menuFile("<width>300</width>" + items));
        // One disc serves two runs with both values of the variable. The inner run asks
        // qeltPlatformName which result to expect, so it holds for either platform.
        EXPECT_EQ(0, runCurrentTestIn(program, {"QELT_WOW64=1"}));
        EXPECT_EQ(0, runCurrentTestIn(program, {"QELT_WOW64=0"}));
        return;
    }
    // The platform is part of the name, so runs on different platforms keep separate logs.
    qeltLog().open(path(QString("log.%1.txt").arg(qeltPlatformName())));
    TQeltBrisca dialog;
    QStringList shown;
    // The item's name arrives as the object name of its action.
    for (TQeltImageButton* button : dialog.buttons())
        shown.append(button->action()->objectName());
    // The item both lists its platforms with a line break between them and shows on either. AMD64
    // in capitals fits neither, and plain has no architecture, so it always applies.
    const QStringList expected = qeltPlatformName() == "amd64" ? QStringList{"amd64", "both", "plain"}
                                                               : QStringList{"ia32", "both", "plain"};
    EXPECT_EQ(expected, shown);
    // Left-out actions are gone; the shown ones belong to the dialog.
    EXPECT_EQ(3, dialog.findChildren<TQeltAction*>().size());
    EXPECT_TRUE(logText(qeltLog().path()).contains("ERROR Could not find action type URL"));
    // The keyboard visits the buttons in menu order.
    EXPECT_EQ(dialog.buttons()[1], dialog.buttons()[0]->nextInFocusChain());
    EXPECT_EQ(dialog.buttons()[2], dialog.buttons()[1]->nextInFocusChain());
}

struct SLocaleCase {
    const char* name;
    const char* lang;
    // For each of these locales the archive gets a background and a button picture; with an empty
    // list it has no pictures at all.
    QStringList backgrounds; // of these locales (lower case), in the archive
    const char* settled;     // the locale afterwards
    bool backgroundFound;
};

void PrintTo(const SLocaleCase& c, std::ostream* out)
{
    *out << c.name;
}

// The locale is settled while the dialog is constructed, once per process, so each case gets a
// process of its own.
class MenuLocaleTest : public MenuTest, public ::testing::WithParamInterface<SLocaleCase> {};

// The user's locale is tried first and en_us next. With de_DE.UTF-8 and an archive of en_us
// pictures, the background is found on the second try and the button must then ask for go_en_us,
// not for go_de_de.
TEST_P(MenuLocaleTest, TheBackgroundSettlesTheLocaleOfEveryPicture)
{
    const SLocaleCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        QMap<QString, QString> pictures;
        for (const QString& locale : c.backgrounds) {
            pictures.insert("background_" + locale, picture("background_" + locale, {200, 100}));
            pictures.insert("go_" + locale, picture("go_" + locale, {60, 20}));
        }
        // The menu names a width of 200 but no height; when the background is missing, the dialog
        // must still not take its size from this.
        const QString program = writeTestDisc(pictures, menuFile("<width>200</width>" + item("go")));
        EXPECT_EQ(0, runCurrentTestIn(program, {QString("LANG=%1").arg(c.lang)}));
        return;
    }
    qeltLog().open(path("log.txt"));
    TQeltBrisca dialog;
    EXPECT_EQ(c.settled, qeltLocale());
    EXPECT_EQ(c.backgroundFound, !dialog.background().isNull());
    // Without a background the menu keeps a plain one of a size that can be seen.
    EXPECT_EQ(c.backgroundFound ? QSize(200, 100) : QSize(640, 480), dialog.size());
    // The item keeps its button even when its picture is missing; the button then has the size 0 x
    // 0.
    ASSERT_EQ(1, dialog.buttons().size());
    // The name follows the settled locale whether or not such a picture exists.
    EXPECT_EQ(QString("go_%1").arg(c.settled), dialog.buttons()[0]->pictureName());
    EXPECT_EQ(c.backgroundFound ? QSize(60, 20) : QSize(0, 0), dialog.buttons()[0]->size());
    // The message must be there when the background is missing and must not be there when it was
    // found.
    EXPECT_EQ(!c.backgroundFound,
              logText(qeltLog().path()).contains(" : Unable to load the background image from the payload.\n"));
}

// The first case offers both locales, so it shows that the user's own is preferred. The last has
// nothing to offer and ends at en_us as well.
INSTANTIATE_TEST_SUITE_P(
    Locales, MenuLocaleTest,
    ::testing::Values(SLocaleCase{"UserLocaleInLowerCase", "de_DE.UTF-8", {"de_de", "en_us"}, "de_de", true},
                      SLocaleCase{"EnglishWhenTheUsersIsMissing", "de_DE.UTF-8", {"en_us"}, "en_us", true},
                      SLocaleCase{"EnglishWhenNothingIsThere", "fr_FR.UTF-8", {}, "en_us", false}),
    [](const ::testing::TestParamInfo<SLocaleCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AnEmptyMenuStillHasBackgroundAndCaption)
{
    if (!qelttest::isChildRun()) {
        const QString program = writeTestDisc({{"background_en_us", picture("background_en_us", {320, 200})}},
                                              menuFile(QString()));
        EXPECT_EQ(0, runCurrentTestIn(program));
        return;
    }
    TQeltBrisca dialog;
    EXPECT_TRUE(dialog.buttons().isEmpty());
    // The caption is Brisca although the menu file names the product Qelt.
    EXPECT_EQ("Brisca", dialog.windowTitle());
    EXPECT_EQ("Brisca", dialog.objectName());
    // Equal smallest and largest sizes keep the window at the size of its background.
    EXPECT_EQ(QSize(320, 200), dialog.minimumSize());
    EXPECT_EQ(QSize(320, 200), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(dialog.isModal());
    // The background is drawn through the window brush of the palette, so the brush must hold the
    // very same picture.
    EXPECT_EQ(dialog.background().toImage(), dialog.palette().brush(QPalette::Window).texture().toImage());
    expectTheMsiLibraryReferenceGivenBack();
}

// The disc has a background but no brisca.xml. The dialog must come up without a caption and
// without the fixed size, and must still give back its library reference.
TEST_F(MenuTest, WithoutAMenuFileTheDialogStaysEmpty)
{
    if (!qelttest::isChildRun()) {
        const QString program =
            writeTestDisc({{"background_en_us", picture("background_en_us", {320, 200})}}, QString());
        EXPECT_EQ(0, runCurrentTestIn(program));
        return;
    }
    qeltLog().open(path("log.txt"));
    TQeltBrisca dialog;
    EXPECT_TRUE(dialog.buttons().isEmpty());
    EXPECT_EQ(QString(), dialog.windowTitle());
    // The size is not bound to the background here, unlike in a menu that was loaded.
    EXPECT_NE(QSize(320, 200), dialog.maximumSize());
    EXPECT_TRUE(logText(qeltLog().path())
                    .contains(QString(" : ERROR Could not load configuration from %1/disc/brisca.xml\n").arg(tempPath())));
    expectTheMsiLibraryReferenceGivenBack();
}

// The XML breaks off inside the second item's button. What was read before the break still counts,
// so both items give a button, the second without a picture of its own.
TEST_F(MenuTest, AMenuFileWithAnotherRootOrBrokenXmlGivesWhatWasRead)
{
    if (!qelttest::isChildRun()) {
        const QString program = writeTestDisc(
            {{"background_en_us", picture("background_en_us", {320, 200})}, {"a_en_us", picture("a_en_us", {50, 20})}},
            "<brisca><menu><width>320</width>" + item("a") + "<menuitem><action name=\"exit\"/><but");
        EXPECT_EQ(0, runCurrentTestIn(program));
        return;
    }
    TQeltBrisca dialog;
    EXPECT_EQ(2, dialog.buttons().size());
    EXPECT_EQ("Brisca", dialog.windowTitle());

    // A well-formed file with another root is still answered with true; the answer tells that the
    // file was read, not that it holds a menu.
    EXPECT_TRUE(dialog.loadConfiguration(writeFile("other.xml", "<menu><menuitem/></menu>")));
    // Starts from values that buildMenu must replace, so an output left untouched would show.
    int width = -1;
    int height = -1;
    // A menu that was not found is the null node and must not need a check by the caller. The
    // height is the sum of buttons and spacings less one spacing: with no buttons and a spacing of
    // 6 that is 0 - 6 = -6.
    dialog.buildMenu(TQeltXmlNode::nullNode()->find("menu"), width, height, 6);
    EXPECT_EQ(0, width);
    EXPECT_EQ(-6, height);
}

// The root's name is compared exactly: a different case, a longer name or the name of an inner
// element gives no buttons, even though the same menu stands below it.
TEST_F(MenuTest, OnlyABriscaRootGivesAMenu)
{
    const struct {
        const char* root;
        int buttons;
    } cases[] = {{"brisca", 1}, {"menu0", 0}, {"Brisca", 0}, {"menu", 0}};
    if (!qelttest::isChildRun()) {
        // The disc is built once without a menu; each round then writes another brisca.xml beside
        // the same program.
        const QString program = writeTestDisc(
            {{"background_en_us", picture("background_en_us", {320, 200})}, {"a_en_us", picture("a_en_us", {50, 20})}},
            QString());
        ASSERT_FALSE(program.isEmpty());
        for (const auto& c : cases) {
            writeFile("disc/brisca.xml",
                      QString("<%1><menu><width>320</width>%2</menu></%1>").arg(c.root, item("a")).toUtf8());
            // The expected number travels in the environment, because the child cannot tell which
            // round it belongs to.
            EXPECT_EQ(0, runCurrentTestIn(program, {QString("QELT_TEST_BUTTONS=%1").arg(c.buttons)})) << c.root;
        }
        return;
    }
    TQeltBrisca dialog;
    EXPECT_EQ(qEnvironmentVariableIntValue("QELT_TEST_BUTTONS"), dialog.buttons().size());
    // The background does not depend on the root, so the size is the same in all rounds.
    EXPECT_EQ(QSize(320, 200), dialog.size());
}

// The bytes of what a button keeps: its plain picture and its three looks.
qint64 keptBytes(const TQeltImageButton* button)
{
    qint64 bytes = 0;
    for (const QPixmap& picture :
         {button->plainPicture(), button->picture(TQeltImageButton::Normal), button->picture(TQeltImageButton::Hover),
          button->picture(TQeltImageButton::Pressed)})
        bytes += qint64(picture.width()) * picture.height() * ((picture.depth() + 7) / 8);
    return bytes;
}

// Twelve buttons with four huge pictures each, and one small button with a huge hover picture,
// stand in a menu of 200 x 100. If the huge ones were kept, 48 pictures of 16,000,000 bytes would
// take 768 MB.
TEST_F(MenuTest, PicturesLargerThanTheMenuAreLeftOutSoMemoryStaysBounded)
{
    constexpr int kHuge = 12;
    const QSize menu(200, 100);
    if (!qelttest::isChildRun()) {
        // One huge picture, drawn once, stands for every picture of the huge buttons.
        QFile hugeFile(picture("huge", {2000, 2000}));
        ASSERT_TRUE(hugeFile.open(QIODevice::ReadOnly));
        const QByteArray hugeBytes = hugeFile.readAll();
        // Copies the encoded bytes under another name, which spares drawing and compressing the
        // picture again for each member.
        const auto huge = [this, &hugeBytes](const QString& name) {
            return writeFile("pictures/" + name + ".png", hugeBytes);
        };
        QMap<QString, QString> pictures{{"background_en_us", picture("background_en_us", menu)},
                                        {"ok_en_us", picture("ok_en_us", {50, 20}, Qt::red)},
                                        {"ok_en_us_02", huge("ok_en_us_02")}};
        // The small button is placed first, and the inner run relies on this when it takes the
        // first button for ok.
        QString items = item("ok");
        for (int i = 0; i < kHuge; ++i) {
            const QString name = QString("huge%1").arg(i);
            // The plain picture and its three numbered looks; all four are too large, so nothing
            // remains for these buttons to show.
            for (const char* suffix : {"", "_01", "_02", "_03"})
                pictures.insert(name + "_en_us" + suffix, huge(name + "_en_us" + suffix));
            items += item(name);
        }
        const QString program = writeTestDisc(pictures, menuFile("<width>200</width><height>100</height>" + items));
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, {"LANG=en_US.UTF-8"}));
        return;
    }
    qeltLog().open(path("log.txt"));
    TQeltBrisca dialog;
    // The dialog is shown first, so that pictures made while it is drawn are counted too.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(menu, dialog.size());
    // An oversized picture removes the picture, not the button, so all thirteen remain.
    ASSERT_EQ(kHuge + 1, dialog.buttons().size());

    // The limit below is 4 x 200 x 100 x 4 = 320,000 bytes. The small button needs about 4 x 50 x
    // 20 x 4 = 16,000 of them, so one huge picture kept by mistake exceeds it many times over.
    qint64 kept = 0;
    for (const TQeltImageButton* button : dialog.buttons())
        kept += keptBytes(button);
    // Four looks of one small button: far below a single dialog-sized picture per button.
    EXPECT_LE(kept, qint64(4) * menu.width() * menu.height() * 4);

    const TQeltImageButton* ok = dialog.buttons().first();
    EXPECT_EQ(QSize(50, 20), ok->size());
    // The hover picture was too large: the hover look is the plain picture.
    EXPECT_EQ(QColor(Qt::red), ok->picture(TQeltImageButton::Hover).toImage().pixelColor(25, 10));
    // Without a picture these buttons have no area and cannot be clicked by accident.
    for (const TQeltImageButton* button : dialog.buttons().mid(1))
        EXPECT_EQ(QSize(0, 0), button->size());

    // The messages name the member, its size and the menu's size, so whoever makes the disc can
    // find the picture. One plain picture and one hover picture stand for the rest.
    const QStringList log = qelttest::logMessages(qeltLog().path());
    EXPECT_TRUE(log.contains("ERROR The picture huge0_en_us.png of 2000 x 2000 pixels is larger than the menu of "
                             "200 x 100 pixels: it is left out"));
    EXPECT_TRUE(log.contains("ERROR The picture ok_en_us_02.png of 2000 x 2000 pixels is larger than the menu of "
                             "200 x 100 pixels: it is left out"));
}

} // namespace

// The launcher with the catalogues that the build puts beside it: a French
// Canadian start finds the French catalogue and shows its texts.
#include "launchertest.h"

#include "qeltbrisca.h"
#include "qeltbriscamain.h"
#include "qeltsettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

struct SSeen {
    bool inspected = false;
    QString title;
    QString languageCode;
    QString translatedCaption;
};

SSeen seen;

void inspectAndLeave()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TQeltBrisca*>(window);
        if (!dialog)
            continue;
        seen.inspected = true;
        seen.title = dialog->windowTitle();
        seen.languageCode = qeltReadSetting("/zkfw/global/LanguageCode");
        seen.translatedCaption = QCoreApplication::translate("TQeltBrisca", "Brisca");
        pressLeaveButton(*dialog);
    }
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
}

void scheduleInspection()
{
    if (qelttest::isChildRun())
        QTimer::singleShot(0, &inspectAndLeave);
}

Q_COREAPP_STARTUP_FUNCTION(scheduleInspection)

class LauncherCataloguesTest : public LauncherTest {
protected:
    // A disc around this test program with the build's catalogues in its l10n folder.
    QString disc()
    {
        const QString program = writeTestDisc(
            {{"background_en_us", writePicture("background_en_us", {100, 60}, Qt::darkBlue)},
             {"exit_en_us", writePicture("exit_en_us", {50, 20}, Qt::gray)}},
            "<brisca><menu><width>100</width><menuitem name=\"leave\"><action name=\"exit\"/>"
            "<button><image>exit</image></button></menuitem></menu></brisca>");
        const QDir built(QELT_BRISCA_CATALOGUES);
        QDir().mkpath(path("disc/l10n"));
        for (const QString& catalogue : built.entryList({"*.qm"}))
            QFile::copy(built.filePath(catalogue), path("disc/l10n/" + catalogue));
        return program;
    }
};

TEST_F(LauncherCataloguesTest, FrenchOfCanadaShowsTheFrenchTexts)
{
    if (!qelttest::isChildRun()) {
        ASSERT_TRUE(QFile::exists(QString(QELT_BRISCA_CATALOGUES) + "/brisca.fr_FR.qm"));
        const QString program = disc();
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program, {"LANG=fr_CA.UTF-8", "QELT_TEST_LOG=" + path("brisca.log")}));
        QFile log(path("brisca.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains("   ... brisca.fr_FR.qm\n")) << text.toStdString();
        EXPECT_FALSE(text.contains("could not be loaded")) << text.toStdString();
        return;
    }
    QByteArray logArgument = "-plog=" + qgetenv("QELT_TEST_LOG");
    char program[] = "Brisca";
    char* argv[] = {program, logArgument.data(), nullptr};
    EXPECT_EQ(0, qeltBriscaMain(2, argv));
    ASSERT_TRUE(seen.inspected);
    EXPECT_EQ("fr_FR", seen.languageCode);
    // The launcher's name is its caption in every language.
    EXPECT_EQ("Brisca", seen.translatedCaption);
    EXPECT_EQ(seen.translatedCaption, seen.title);
}

} // namespace

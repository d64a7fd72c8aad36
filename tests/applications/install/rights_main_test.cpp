#include "frmtabekowiz.h"
#include "qeltinstallmain.h"
#include "qeltstprequirementspage.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QFile>

namespace {

struct SRefusal {
    int boxes = 0;
    QString text;
    bool windowVisible = false;
};

SRefusal refusal;

void recordBox(QWidget*, const QString&, const QString& text)
{
    ++refusal.boxes;
    refusal.text = text;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmTabekoWiz*>(window))
            refusal.windowVisible = refusal.windowVisible || window->isVisible();
    }
}

class RightsTest : public IsolatedTest {};

// Without write access below HKEY_LOCAL_MACHINE the first page refuses:
// one message, no window, no later page, and setup ends with its error code.
TEST_F(RightsTest, ARefusedRightsTestEndsSetupWithItsCode)
{
    if (!qelttest::isChildRun()) {
        EXPECT_EQ(0, qelttest::runCurrentTestInChild({"QELT_REGISTRY_READONLY=HKEY_LOCAL_MACHINE"}));
        return;
    }
    TStpRequirementsPage::setMessageBoxHook(&recordBox);
    const QByteArray log = QFile::encodeName(path("setup.log"));
    QByteArray logArgument = "-plog=" + log;
    char program[] = "setup";
    char* argv[] = {program, logArgument.data(), nullptr};
    EXPECT_EQ(TStpRequirementsPage::kRightsExitCode, qeltInstallMain(2, argv));
    EXPECT_EQ(1, refusal.boxes);
    EXPECT_EQ("You must have administrator privileges to install this software.", refusal.text);
    EXPECT_FALSE(refusal.windowVisible);
    QFile file(path("setup.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray logged = file.readAll();
    EXPECT_TRUE(logged.contains("Administrator rights test failed"));
    EXPECT_FALSE(logged.contains("AgreementPage prepare"));
}

} // namespace

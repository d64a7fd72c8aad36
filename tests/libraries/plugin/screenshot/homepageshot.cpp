// Draws the wizard's home page as a user first sees it, with two plug-ins
// that discovery finds through their descriptors (both driven by the
// fixture library kfw_drv.so), into PNG files to look at:
//
//   xvfb-run -a -s '-screen 0 1024x768x24' build/test/tests/libraries/plugin/plugin-homepage-shot OUT.png [SELECTED.png]
//
// OUT.png shows the page after its task search; SELECTED.png the same page
// with the first task row selected. Everything the run writes (registry
// store, plug-in folder) goes to a temporary directory that is removed.
#include "qeltglobals.h"
#include "qelthomepage.h"
#include "qeltpluginwidget.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

// A tool to look at, not a test: what the toolkit keeps until exit is no leak to report.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

const char* const networkDescriptor =
    R"(<plugin driver="drv" name="Network" label="Map network drives" category="Network" picture="drive.png"
        priority="1000" description="Connects the shared folders of the Korvale file servers to drive letters of this computer."/>)";
const char* const backupDescriptor =
    R"(<plugin driver="drv" name="Backup" label="Back up the wizard settings" category="Administrative Tasks"
        picture="backup.png" priority="6000" description="Saves the settings of every Korvale product to a file."
        notice="The backup service is not running: settings are not saved until it is started."/>)";

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool preparePlugins(const QString& directory)
{
    return writeFile(directory + "/kfw_network.xml", networkDescriptor)
        && writeFile(directory + "/kfw_backup.xml", backupDescriptor)
        && QFile::copy(QStringLiteral(QELT_PLUGIN_FIXTURES "/kfw_drv.so"), directory + "/kfw_drv.so");
}

// A stand-in for the wizard window around the page area: title, page, buttons.
class THost : public QWidget {
public:
    THost()
    {
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(this);
        QFont font = title->font();
        font.setPointSize(14);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
        fPages = new TQeltPluginWidget(this, "fpPluginWidget");
        layout->addWidget(fPages, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* back = new QPushButton(QStringLiteral("< Back"), this);
        auto* next = new QPushButton(QStringLiteral("Next >"), this);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        back->setEnabled(false);
        next->setEnabled(false);
        buttons->addWidget(back);
        buttons->addWidget(next);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(fPages, &TQeltPluginWidget::titleChange, title, &QLabel::setText);
        connect(fPages, &TQeltPluginWidget::enableNext, next, &QPushButton::setEnabled);
        connect(fPages, &TQeltPluginWidget::enableBack, back, &QPushButton::setEnabled);
        connect(fPages, &TQeltPluginWidget::progEnd, this, [this] { fSearched = true; });
        setWindowTitle(QStringLiteral("Korvale Tabeko"));
        resize(460, 420);
    }

    TQeltPluginWidget* fPages;
    bool fSearched = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [SELECTED.png]\n", argv[0]);
        return 2;
    }
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    ::setenv("QELT_REGISTRY", QFile::encodeName(scratch.filePath("registry.sqlite")).constData(), 1);
    const QString plugins = scratch.filePath("plugins");
    if (!QDir().mkpath(plugins) || !preparePlugins(plugins))
        return 1;

    // The wizard takes plain arguments as plug-ins to load: the output files are none.
    const QString shot = QString::fromLocal8Bit(argv[1]);
    const QString selectedShot = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    qeltSetString(QStringLiteral("PluginPaths"), plugins, false);
    THost host;
    host.show();
    host.fPages->showHomePage();
    if (!QTest::qWaitFor([&] { return host.fSearched; }))
        return 1;
    QTest::qWait(50);
    if (!host.grab().save(shot))
        return 1;
    if (!selectedShot.isNull()) {
        QTreeWidget* list = host.fPages->homePage()->taskList();
        list->setCurrentItem(list->topLevelItem(0)->child(0));
        QTest::qWait(50);
        if (!host.grab().save(selectedShot))
            return 1;
    }
    return 0;
}

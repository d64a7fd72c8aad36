// links: qeltsetup
// Arbitrary bytes as the Agreement page's licence-agreement index: a page
// without a window reads it as its index file, lists its countries, picks
// the entry for the user's locale ID and looks for that country's text; the
// parser and the locale match are asked directly too.
#include "fuzzworkdirectory.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltstpagreementpage.h"
#include "qeltstpmanager.h"
#include "qeltstppageaccess.h"

#include <QBuffer>
#include <QDir>
#include <QTextStream>

#include <cstdint>

namespace {

QTemporaryDir* workDirectory = nullptr;
TQeltPluginAction* action = nullptr;

void readDirectly(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QTextStream stream(&buffer);
    TStpAgreementPage::TLicenseIndex index;
    TStpAgreementPage::parseLicenseIndex(stream, index);
    for (const unsigned lcid : {0u, 1031u, 1033u, 1041u, 4294967295u})
        TStpAgreementPage::matchLicenseEntry(index, lcid);
    for (const SStpLicenseEntry& entry : index)
        TStpAgreementPage::lcidListMatches(entry.lcid, 1033);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    workDirectory = startFuzzRun(argc, argv);
    auto* plugins = new TQeltPluginManager(nullptr, "Manager", 0);
    auto* plugin = new TQeltPlugin(plugins, nullptr, "Setup");
    auto* setupManager = new TStpManager(QString(), workDirectory->path(), plugin, nullptr);
    plugin->setPointer(kStpSetupManagerSymbol, setupManager);
    action = new TQeltPluginAction(plugin, QStringLiteral("SetupInstallAction"));
    plugin->addAction(action);
    QDir().mkpath(workDirectory->filePath(QStringLiteral("license")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readDirectly(bytes);

    const QString directory = workDirectory->path();
    writeFuzzInput(directory + QStringLiteral("/license/license.ini"), bytes.constData(), bytes.size());
    auto* page = new TStpAgreementPage(action);
    if (page->readLicenseIndex(QStringLiteral("license/license.ini"), directory)) {
        page->countryNames();
        page->defaultLicenseEntry();
        page->loadCountryText(QStringLiteral("license"), directory);
    }
    delete page;
    return 0;
}

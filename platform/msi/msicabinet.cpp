#include "msicabinet.h"

#include "msigobject_p.h"

#include <QFile>

#include <libgcab.h>

namespace qeltmsi {

namespace {

struct SExtraction {
    const Cabinet::Chooser* choose;
    GCancellable* cancellable;
    bool stopped = false;
};

// Cabinet names are the package's File keys, never paths: a name that could
// leave the directory is not extracted.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

gboolean chooseFile(GCabFile* file, gpointer data)
{
    auto* extraction = static_cast<SExtraction*>(data);
    if (extraction->stopped)
        return FALSE;
    const QString name = QString::fromUtf8(gcab_file_get_name(file));
    if (!isPlainName(name))
        return FALSE;
    switch ((*extraction->choose)(name, qint64(gcab_file_get_size(file)))) {
    case Cabinet::Extract:
        return TRUE;
    case Cabinet::Skip:
        return FALSE;
    case Cabinet::Stop:
        break;
    }
    extraction->stopped = true;
    g_cancellable_cancel(extraction->cancellable);
    return FALSE;
}

} // namespace

bool Cabinet::extract(GInputStream* stream, const QString& directory, const Chooser& choose, QString& error)
{
    GObjectPtr<GCabCabinet> cabinet(gcab_cabinet_new());
    GErrorSlot loadError;
    if (!gcab_cabinet_load(cabinet.get(), stream, nullptr, &loadError)) {
        error = loadError.message();
        return false;
    }
    GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    SExtraction extraction{&choose, cancellable.get()};
    GObjectPtr<GFile> target(g_file_new_for_path(QFile::encodeName(directory).constData()));
    GErrorSlot extractError;
    const bool extracted = gcab_cabinet_extract_simple(cabinet.get(), target.get(), &chooseFile, &extraction,
                                                       cancellable.get(), &extractError);
    if (extraction.stopped)
        return false;
    if (!extracted) {
        error = extractError.message();
        return false;
    }
    return true;
}

} // namespace qeltmsi

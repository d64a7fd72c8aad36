#include "qeltfilelist.h"

#include "qeltfile.h"

#include <QDir>

#include <algorithm>

namespace {

int compareTexts(const QString& a, const QString& b)
{
    const int result = QString::compare(a, b, Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace

TQeltFileList::TQeltFileList(QObject* parent)
    : QObject(parent)
{
}

TQeltFileList::TQeltFileList(bool prepend, QObject* parent)
    : QObject(parent)
    , fPrepend(prepend)
{
}

TQeltFileList::~TQeltFileList()
{
    clear();
}

QString TQeltFileList::keyOf(const TQeltFile* file)
{
    // File names on this host differ by case, so two paths that differ only
    // in case are two files.
    return QDir::cleanPath(file->absFilePath());
}

bool TQeltFileList::insert(TQeltFile* file)
{
    if (!file)
        return false;
    const QString key = keyOf(file);
    if (fKeys.contains(key))
        return false;
    fKeys.insert(key, file);
    if (fPrepend)
        fFiles.prepend(file);
    else
        fFiles.append(file);
    return true;
}

TQeltFile* TQeltFileList::add(const QString& path)
{
    auto* file = new TQeltFile(path);
    if (insert(file))
        return file;
    delete file;
    return nullptr;
}

void TQeltFileList::clear()
{
    const QList<TQeltFile*> files = fFiles;
    fFiles.clear();
    fKeys.clear();
    qDeleteAll(files);
}

void TQeltFileList::sort()
{
    std::stable_sort(fFiles.begin(), fFiles.end(),
                     [this](const TQeltFile* a, const TQeltFile* b) { return compareItems(a, b) < 0; });
}

int TQeltFileList::compareItems(const TQeltFile* a, const TQeltFile* b) const
{
    if (a == b)
        return 0;
    if (a->type() != b->type())
        return a->type() < b->type() ? -1 : 1;
    const int byName = compareTexts(a->baseName(), b->baseName());
    if (byName != 0)
        return byName;
    return compareTexts(a->absFilePath(), b->absFilePath());
}

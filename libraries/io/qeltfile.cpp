#include "qeltfile.h"

#include "qeltglobals.h"

#include <QFileInfo>
#include <QRegularExpression>

TQeltFile::TQeltFile(const QString& path, int type, bool enabled)
    : fPath(path)
    , fType(type)
    , fEnabled(enabled)
{
}

TQeltFile::TQeltFile(const TQeltFile& other)
    : fPath(other.fPath)
    , fType(other.fType)
    , fComment(other.fComment)
    , fEnabled(other.fEnabled)
{
}

TQeltFile& TQeltFile::operator=(const TQeltFile& other)
{
    fPath = other.fPath;
    fType = other.fType;
    fComment = other.fComment;
    fEnabled = other.fEnabled;
    return *this;
}

TQeltFile::~TQeltFile() = default;

void TQeltFile::setPath(const QString& path)
{
    fPath = path;
    readFileSymbols();
}

QString TQeltFile::absFilePath() const
{
    return QFileInfo(fPath).absoluteFilePath();
}

QString TQeltFile::baseName() const
{
    return QFileInfo(fPath).baseName();
}

QString TQeltFile::extension() const
{
    return QFileInfo(fPath).completeSuffix();
}

void TQeltFile::setComment(const QString& text)
{
    fComment = text;
    qeltSetString(key() + QStringLiteral("_comment"), text, true);
}

void TQeltFile::setEnabled(bool enabled)
{
    fEnabled = enabled;
    qeltSetInt(key() + QStringLiteral("_disable"), enabled ? 0 : 1, true);
}

QString TQeltFile::key() const
{
    static const QRegularExpression separators(QStringLiteral("[/.;:]"));
    return absFilePath().replace(separators, QStringLiteral("_"));
}

void TQeltFile::readFileSymbols()
{
    const QString name = key();
    if (qeltLookupInt(name + QStringLiteral("_disable")) != 0)
        fEnabled = false;
    if (fComment.isEmpty())
        fComment = qeltLookupString(name + QStringLiteral("_comment"));
}

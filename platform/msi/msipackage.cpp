#include "msipackage.h"

#include "hostpath.h"
#include "msiquery.h"
#include "msiroot.h"

#include <QFile>
#include <QFileInfo>

namespace qeltmsi {

namespace {

QString fieldText(LibmsiRecord* record, guint field)
{
    if (libmsi_record_is_null(record, field))
        return QString();
    gchar* text = libmsi_record_get_string(record, field);
    const QString value = QString::fromUtf8(text ? text : "");
    g_free(text);
    return value;
}

} // namespace

std::unique_ptr<Package> Package::open(const QString& path, UINT& error, bool patch, const QString& copyPath)
{
    const QString hostPath = qeltHostPath(path);
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile()) {
        error = patch ? ERROR_PATCH_PACKAGE_OPEN_FAILED : ERROR_INSTALL_PACKAGE_OPEN_FAILED;
        return nullptr;
    }
    std::shared_ptr<Database> database = Database::open(hostPath, copyPath);
    if (!database) {
        error = patch ? ERROR_PATCH_PACKAGE_INVALID : ERROR_INSTALL_PACKAGE_INVALID;
        return nullptr;
    }
    std::unique_ptr<Package> package(new Package(std::move(database)));
    package->readSummary();
    package->readTables();
    error = ERROR_SUCCESS;
    return package;
}

bool Package::is64Bit() const
{
    const QString platform = fTemplate.section(QLatin1Char(';'), 0, 0);
    for (const QString& word : platform.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (word.compare(QLatin1String("x64"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("AMD64"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("Intel64"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("Arm64"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool Package::isSupported() const
{
    return !is64Bit() || hostIs64Bit();
}

// A table the package lacks gives no rows, as an empty one would.
QList<QStringList> Package::rows(const QString& query) const
{
    QList<QStringList> result;
    GErrorSlot error;
    GObjectPtr<LibmsiQuery> prepared(libmsi_query_new(fDatabase->database(), query.toUtf8().constData(), &error));
    if (!prepared || !libmsi_query_execute(prepared.get(), nullptr, &error))
        return result;
    for (;;) {
        GErrorSlot fetchError;
        GObjectPtr<LibmsiRecord> row(libmsi_query_fetch(prepared.get(), &fetchError));
        if (!row)
            break;
        QStringList fields;
        const guint count = libmsi_record_get_field_count(row.get());
        for (guint field = 1; field <= count; ++field)
            fields << fieldText(row.get(), field);
        result << fields;
    }
    GErrorSlot closeError;
    libmsi_query_close(prepared.get(), &closeError);
    return result;
}

void Package::readSummary()
{
    fPackageCode = QString::fromUtf8(fDatabase->summary().value(PID_REVNUMBER).text);
    fTemplate = QString::fromUtf8(fDatabase->summary().value(PID_TEMPLATE).text);
}

void Package::readTables()
{
    for (const QStringList& row : rows(QStringLiteral("SELECT `Property`, `Value` FROM `Property`")))
        fProperties.insert(row.value(0), row.value(1));
    for (const QStringList& row :
         rows(QStringLiteral("SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`")))
        fDirectories << SDirectoryRow{row.value(0), row.value(1), row.value(2)};
    for (const QStringList& row :
         rows(QStringLiteral("SELECT `Component`, `ComponentId`, `Directory_`, `KeyPath` FROM `Component`")))
        fComponents << SComponentRow{row.value(0), row.value(1), row.value(2), row.value(3)};
    for (const QStringList& row : rows(QStringLiteral(
             "SELECT `File`, `Component_`, `FileName`, `FileSize`, `Sequence` FROM `File` ORDER BY `Sequence`")))
        fFiles << SFileRow{row.value(0), row.value(1), row.value(2), row.value(3).toLongLong(), row.value(4).toInt()};
    for (const QStringList& row :
         rows(QStringLiteral("SELECT `LastSequence`, `Cabinet` FROM `Media` ORDER BY `LastSequence`")))
        fMedia << SMediaRow{row.value(0).toInt(), row.value(1)};
}

QSet<QString> Package::selectedComponents(int installLevel, const QSet<QString>& only) const
{
    QSet<QString> selected;
    const QList<QStringList> features = rows(QStringLiteral("SELECT `Feature`, `Level` FROM `Feature`"));
    if (features.isEmpty()) {
        for (const SComponentRow& component : fComponents)
            selected.insert(component.key);
        return selected;
    }
    QSet<QString> chosen;
    for (const QStringList& feature : features) {
        const int level = feature.value(1).toInt();
        if (level >= 1 && level <= installLevel && (only.isEmpty() || only.contains(feature.value(0))))
            chosen.insert(feature.value(0));
    }
    for (const QStringList& row : rows(QStringLiteral("SELECT `Feature_`, `Component_` FROM `FeatureComponents`")))
        if (chosen.contains(row.value(0)))
            selected.insert(row.value(1));
    return selected;
}

QHash<QString, QString> Package::fileVersions() const
{
    QHash<QString, QString> versions;
    for (const QStringList& row : rows(QStringLiteral("SELECT `File`, `Version` FROM `File`")))
        if (!row.value(1).isEmpty())
            versions.insert(row.value(0), row.value(1));
    return versions;
}

bool Package::schedules(const QString& table, const QString& action) const
{
    for (const QStringList& row : rows(QStringLiteral("SELECT `Action` FROM `%1`").arg(table)))
        if (row.value(0) == action)
            return true;
    return false;
}

GInputStream* Package::openStream(const QString& name) const
{
    GErrorSlot error;
    GObjectPtr<LibmsiQuery> query(
        libmsi_query_new(fDatabase->database(), "SELECT `Name`, `Data` FROM `_Streams`", &error));
    if (!query || !libmsi_query_execute(query.get(), nullptr, &error))
        return nullptr;
    for (;;) {
        GErrorSlot fetchError;
        GObjectPtr<LibmsiRecord> row(libmsi_query_fetch(query.get(), &fetchError));
        if (!row)
            return nullptr;
        if (fieldText(row.get(), 1) == name)
            return libmsi_record_get_stream(row.get(), 2);
    }
}

} // namespace qeltmsi

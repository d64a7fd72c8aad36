#pragma once

// What the fuzz programs that reach the settings share: the application
// object, and one temporary directory for the run that holds the registry
// store, with the locale fixed so that its lookup keeps away from the store.
#include "qeltlocale.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// Starts the run from LLVMFuzzerInitialize; answers its directory, which
// lives until the program ends. Aborts when it cannot be made.
inline QTemporaryDir* startFuzzRun(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    auto* directory = new QTemporaryDir();
    if (!directory->isValid())
        std::abort();
    qputenv("QELT_REGISTRY", QFile::encodeName(directory->filePath(QStringLiteral("registry.sqlite"))));
    qeltSetLocale(QStringLiteral("en_US"));
    return directory;
}

// Writes the input as the whole of the file at path; aborts when it cannot.
inline void writeFuzzInput(const QString& path, const char* data, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data, size) != size)
        std::abort();
}

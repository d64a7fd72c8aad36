#pragma once

#include <QString>
#include <QStringList>

// One translation catalogue compiled into the installer: the whole bytes of a
// compiled catalogue file. A table of them ends with an entry whose data is null.
struct SQeltCatalogue {
    qint32 size;
    const unsigned char* data;
    const char* name; // the catalogue's file name, e.g. "kfw_setup.de_DE.qm"; not used to load
};

// The languages that have a compiled-in table, in the order the language
// choice tries them.
QStringList qeltCatalogueLanguages();

// The table of a language code such as "de_DE", or null when the installer
// carries none for it (English needs none: the texts are the originals).
const SQeltCatalogue* qeltCatalogueTable(const QString& language);

// Loads every catalogue of the table, in table order, into a translator of
// the application and installs it; a catalogue that does not load is skipped.
// Answers how many were installed. Needs the application object.
int qeltInstallCatalogues(const SQeltCatalogue* table);

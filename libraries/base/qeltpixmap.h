#pragma once

#include <QPixmap>
#include <QString>

// Every picture of the system is loaded by name. A name is either the
// picture itself ("PNG:" and the PNG bytes in hexadecimal, so that a setting
// can hold a whole picture) or the name of a picture of the compiled-in
// collections. Loading needs the GUI application object.

// The picture of a name; a null pixmap when there is none.
QPixmap qeltLoadPixmap(const QString& name);

// The variant of the picture prefixed with the branding tag when there is
// one, else the picture itself.
QPixmap qeltLoadBrandedPixmap(const QString& name);

// A picture stored as a member of the archive appended to the running
// program's own executable; a null pixmap when it is not there.
QPixmap qeltLoadPayloadPixmap(const QString& name);

// The folder of the compiled-in collections: every collection places its
// pictures there under their names.
QString qeltPictureCollectionPath(const QString& name);

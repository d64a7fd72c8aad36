#pragma once

#include "qelttestenvironment.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class TQeltBrisca;
class TQeltXmlNode;

// argv as main receives it.
struct SArgv {
    explicit SArgv(const QStringList& arguments)
    {
        for (const QString& argument : arguments)
            texts.append(argument.toLocal8Bit());
        for (QByteArray& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
    }
    int argc() const { return int(texts.size()); }
    QList<QByteArray> texts;
    std::vector<char*> pointers;
};

// Clicks the button of the menu whose action is named "leave" (the exit
// button of the test menus), as a start-up test leaves the running menu.
void pressLeaveButton(TQeltBrisca& dialog);

// The test's own discs: programs with an archive of pictures written onto
// them by the payload tool, with brisca.xml beside them.
class LauncherTest : public IsolatedTest {
protected:
    void TearDown() override;

    // A PNG below the test's pictures folder; answers its path.
    QString writePicture(const QString& name, const QImage& image) const;
    QString writePicture(const QString& name, const QSize& size, const QColor& colour) const;
    // Writes stub with an archive of the pictures (member name -> file) to
    // folder/name, and brisca.xml beside it when menu is not null; answers
    // the program's path, or an empty text after a failure.
    QString writeDisc(const QString& folder, const QString& stub, const QString& name,
                      const QMap<QString, QString>& pictures, const QString& menu) const;
    // The same disc around a copy of this test program, for tests that must
    // run in a process whose own archive and directory are the disc's.
    QString writeTestDisc(const QMap<QString, QString>& pictures, const QString& menu) const;
    // Runs the current test again in program with the extra environment
    // ("NAME=value"; "NAME=" removes it) and answers its exit code.
    int runCurrentTestIn(const QString& program, const QStringList& environment = {}) const;

    // A shell script that records its working directory and arguments in
    // record (its working directory first, then one argument a line; the
    // file appears whole), then stays until the test ends.
    QString writeRecorder(const QString& relative, const QString& record) const;
    // The lines of a record once it exists; empty when it never appears.
    QStringList waitForRecord(const QString& record) const;

    // A parsed element; the test owns the document.
    TQeltXmlNode* parseElement(const QByteArray& xml);

private:
    QList<TQeltXmlNode*> fDocuments;
};

// The file of the payload tool and of the launcher without pictures.
QString payloadTool();
QString bareLauncher();

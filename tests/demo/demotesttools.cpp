/*
 * Helpers for the demo's tests that locate source files, read XML documents and run other programs
 * to their end.
 */
#include "demotesttools.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace demotest {

QString sourceFile(const QString& relative)
{
    return QDir(QStringLiteral(DEMO_SOURCE_DIR)).filePath(relative);
}

Document::Document(const QString& path)
{
    // The file is needed only while parsing. If it cannot be opened, root stays empty and parsed
    // false.
    QFile file(path);
    parsed = file.open(QIODevice::ReadOnly) && root.parse(&file);
}

QStringList childTexts(TQeltXmlNode* node, const QString& name, const QString& path)
{
    QStringList texts;
    for (TQeltXmlNodeIterator it = node->begin(name); it != node->end(); ++it)
        texts.append(path.isEmpty() ? it.current()->text() : it.current()->value(path));
    return texts;
}

int run(const QString& program, const QStringList& arguments, QString* output, const QString& workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Errors go to the test's own error output, so the captured text is standard output alone.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start();
    // -1 waits without a time limit.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    // After a crash exitCode() means nothing, hence -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace demotest

#include "launchertest.h"

#include "qeltaction.h"
#include "qeltbrisca.h"
#include "qeltimagebutton.h"
#include "qeltxmlnode.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QThread>

QString payloadTool()
{
    return QStringLiteral(QELT_PAYLOAD_TOOL);
}

QString bareLauncher()
{
    return QStringLiteral(QELT_BRISCA_PROGRAM);
}

void pressLeaveButton(TQeltBrisca& dialog)
{
    for (TQeltImageButton* button : dialog.buttons()) {
        if (button->action()->objectName() == "leave") {
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 2));
        }
    }
}

void LauncherTest::TearDown()
{
    for (TQeltXmlNode* document : fDocuments)
        TQeltXmlNode::deleteTree(document);
    IsolatedTest::TearDown();
}

QString LauncherTest::writePicture(const QString& name, const QImage& image) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return writeFile("pictures/" + name + ".png", bytes);
}

QString LauncherTest::writePicture(const QString& name, const QSize& size, const QColor& colour) const
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return writePicture(name, image);
}

QString LauncherTest::writeDisc(const QString& folder, const QString& stub, const QString& name,
                                const QMap<QString, QString>& pictures, const QString& menu) const
{
    QDir().mkpath(path(folder));
    const QString program = QDir(path(folder)).filePath(name);
    QStringList arguments{"create", "--stub", stub, "-o", program};
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        arguments << "--file" << QString("%1=%2").arg(it.key(), it.value());
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(payloadTool(), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        ADD_FAILURE() << "payload create failed for " << program.toStdString();
        return QString();
    }
    if (!menu.isNull())
        writeFile(folder + "/brisca.xml", menu.toUtf8());
    return program;
}

QString LauncherTest::writeTestDisc(const QMap<QString, QString>& pictures, const QString& menu) const
{
    const QString self = QFileInfo("/proc/self/exe").symLinkTarget();
    return writeDisc("disc", self, QFileInfo(self).fileName(), pictures, menu);
}

int LauncherTest::runCurrentTestIn(const QString& program, const QStringList& environment) const
{
    QProcess child;
    child.setProcessEnvironment(qelttest::childRunEnvironment(tempPath(), environment));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {qelttest::currentTestFilter()});
    if (!child.waitForStarted() || !child.waitForFinished(120000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

QString LauncherTest::writeRecorder(const QString& relative, const QString& record) const
{
    // It lets go of the test's output at once, so that nothing waits for it,
    // and ends when the test's directory goes.
    const QString script = QString("#!/bin/sh\n"
                                   "exec </dev/null >/dev/null 2>&1\n"
                                   "{ pwd; for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done; } > '%1.part'\n"
                                   "mv '%1.part' '%1'\n"
                                   "n=0\n"
                                   "while [ -d '%2' ] && [ $n -lt 1200 ]; do sleep 0.1; n=$((n + 1)); done\n")
                               .arg(record, tempPath());
    const QString file = writeFile(relative, script.toUtf8());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file;
}

QStringList LauncherTest::waitForRecord(const QString& record) const
{
    for (int i = 0; i < 600 && !QFileInfo::exists(record); ++i)
        QThread::msleep(100);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

TQeltXmlNode* LauncherTest::parseElement(const QByteArray& xml)
{
    auto* document = new TQeltXmlNode;
    fDocuments.append(document);
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    document->parse(&buffer);
    return document->childAt(0) ? document->childAt(0) : TQeltXmlNode::nullNode();
}

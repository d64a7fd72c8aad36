#pragma once

#include <QFile>
#include <QObject>
#include <QString>

// The program's log: a text file of timestamped debug and error lines,
// opened only when a file is named. Error lines also reach the debug output,
// so they are visible without a file. The file is truncated when opened
// (unless the log appends) and flushed after every line.
class TQeltLog : public QObject {
    Q_OBJECT
public:
    // Remembers append and opens path when it is not empty.
    explicit TQeltLog(const QString& path = QString(), bool append = false);
    ~TQeltLog() override;

    bool isOpen() const { return fFile.isOpen(); }
    QString path() const { return fPath; }

public slots:
    // Chooses a file and opens it; the same path while open keeps the file as
    // it is, an empty path closes the log.
    void open(const QString& path);
    // Opens the chosen file unless it is open; answers whether it is open.
    // Refuses a symbolic link or anything but a regular file.
    bool open();
    void close();
    // "ERROR: %1" to the debug output, and an error line when the file is open.
    void error(const QString& message);
    // A debug line when the file is open; nothing otherwise.
    void debug(const QString& message);

private:
    void writeLine(const QString& line);
    static QString timestamp();

    QString fPath;
    QFile fFile;
    bool fAppend;
};

// The one log of the program.
TQeltLog& qeltLog();

void qeltDebug(const QString& message);
void qeltError(const QString& message);

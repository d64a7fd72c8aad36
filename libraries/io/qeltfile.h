#pragma once

#include <QString>

// One file that lists and locators hold: its path as the caller gave it, a
// type that orders sorted lists, a comment, a picture name and an enabled
// flag. The comment and the enabled flag are kept per file in the global
// symbols and, persisted, in the settings, so a later record of the same file
// finds them again.
class TQeltFile {
public:
    // A record without comment, picture or extra text; the per-file symbols
    // are read only by setPath().
    explicit TQeltFile(const QString& path, int type = 1000, bool enabled = true);
    // Copies path, type, comment and the enabled flag; picture and extra text start empty.
    TQeltFile(const TQeltFile& other);
    // Copies path, type, comment and the enabled flag; picture and extra text stay.
    TQeltFile& operator=(const TQeltFile& other);
    virtual ~TQeltFile();

    QString path() const { return fPath; }
    // Takes the new path and reads its per-file symbols: a stored "disabled"
    // disables the record (a stored "enabled" never enables it), and a stored
    // comment fills an empty comment.
    void setPath(const QString& path);

    // The absolute path, the file name up to its first dot, and everything
    // after the first dot of the file name.
    QString absFilePath() const;
    QString baseName() const;
    QString extension() const;

    int type() const { return fType; }
    void setType(int type) { fType = type; }
    QString icon() const { return fIcon; }
    void setIcon(const QString& name) { fIcon = name; }
    // The text a record presents as its extra text.
    virtual QString extra() const { return fExtra; }
    void setExtra(const QString& text) { fExtra = text; }

    QString comment() const { return fComment; }
    // Stores the comment and persists it as the file's "_comment" symbol.
    void setComment(const QString& text);
    bool isEnabled() const { return fEnabled; }
    // Stores the flag and persists the file's "_disable" symbol (1 when disabled, else 0).
    void setEnabled(bool enabled);

    // The name of the file's per-file symbols: its absolute path with every
    // slash, dot, semicolon and colon turned into "_".
    QString key() const;

private:
    void readFileSymbols();

    QString fPath;
    int fType;
    QString fComment;
    QString fIcon;
    bool fEnabled;
    QString fExtra;
};

#pragma once

#include <QObject>

class TQeltFile;
class TQeltFileList;

// Fills a file list by a search of its own kind.
class TQeltFileLocator : public QObject {
    Q_OBJECT
public:
    // The list is not owned and must outlive the searches.
    explicit TQeltFileLocator(TQeltFileList* list, QObject* parent = nullptr);

    TQeltFileList* list() const { return fList; }
    void setList(TQeltFileList* list) { fList = list; }

public slots:
    // Searches and adds every hit to the list; answers the number of hits
    // the list accepted.
    virtual int search() = 0;

protected:
    // Called for each file the list accepted.
    virtual void found(TQeltFile* file);

private:
    TQeltFileList* fList;
};

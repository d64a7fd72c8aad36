#pragma once

#include "qelttestenvironment.h"

#include "qeltxmlnode.h"

#include <QString>
#include <QStringList>

namespace demotest {

// A file of the demo's sources.
QString sourceFile(const QString& relative);

// A parsed document that deletes its tree when it goes.
class Document {
public:
    explicit Document(const QString& path);
    ~Document() { root.deleteChildren(); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    bool parsed = false;
    TQeltXmlNode root;
};

// The texts at path below each child of node named name (the child's own
// text for an empty path), in document order.
QStringList childTexts(TQeltXmlNode* node, const QString& name, const QString& path);

// Runs a program to its end; answers its exit code (-1 when it did not start
// or end normally) and gives its standard output.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QString& workingDirectory = QString());

} // namespace demotest

#pragma once

#include "qeltxmlnode.h"

// A run of character data.
class TQeltXmlData : public TQeltXmlNode {
public:
    // Creates a data node holding text and appends it to parent's children.
    TQeltXmlData(TQeltXmlNode* parent, const QString& text);
    ~TQeltXmlData() override;

    int kind() const override;
    QString name() const override;
    QString text() const override;
    bool write(QTextStream& stream) const override;

    // Adds text at the end of this run.
    void append(const QString& text);

private:
    QString fText;
};

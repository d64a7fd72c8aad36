#include "qeltxmldata.h"

#include <QTextStream>

TQeltXmlData::TQeltXmlData(TQeltXmlNode* parent, const QString& text)
    : fText(text)
{
    // Appended only now, so that an element parent indexes this child as data.
    if (parent)
        parent->appendChild(this);
}

TQeltXmlData::~TQeltXmlData() = default;

int TQeltXmlData::kind() const
{
    return DataKind;
}

QString TQeltXmlData::name() const
{
    return QStringLiteral("__data__");
}

QString TQeltXmlData::text() const
{
    return fText;
}

bool TQeltXmlData::write(QTextStream& stream) const
{
    stream << escapedText(fText);
    return stream.status() == QTextStream::Ok;
}

void TQeltXmlData::append(const QString& text)
{
    fText += text;
}

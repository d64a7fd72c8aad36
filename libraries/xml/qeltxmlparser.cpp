#include "qeltxmlparser.h"

#include "qeltxmldata.h"
#include "qeltxmlelement.h"
#include "qeltxmlerrorreporter.h"

#include <QIODevice>

#include <expat.h>

static_assert(sizeof(XML_Char) == 1, "the tree expects expat to deliver UTF-8");

namespace {

constexpr int kBlockSize = 8192;

} // namespace

TQeltXmlParser::TQeltXmlParser(TQeltXmlNode* target)
    // The encoding given here overrides the document's own declaration.
    : fParser(XML_ParserCreate("utf-8"))
    , fCurrent(target)
{
    if (!fParser)
        return;
    XML_SetUserData(fParser, this);
    XML_SetElementHandler(fParser, &TQeltXmlParser::startElement, &TQeltXmlParser::endElement);
    XML_SetCharacterDataHandler(fParser, &TQeltXmlParser::characterData);
}

TQeltXmlParser::~TQeltXmlParser()
{
    if (fParser)
        XML_ParserFree(fParser);
}

bool TQeltXmlParser::parse(QIODevice* device)
{
    if (!fParser) {
        qeltReportXmlError(QStringLiteral("XML parse error: cannot create a parser"));
        return false;
    }
    if (!device->isReadable()) {
        qeltReportXmlError(QStringLiteral("XML read error: the device is not open for reading"));
        return false;
    }
    char block[kBlockSize];
    while (!device->atEnd()) {
        const qint64 count = device->read(block, kBlockSize);
        if (count < 0) {
            // The input ends here; what was read so far stays in the tree.
            qeltReportXmlError(QString("XML read error: %1").arg(device->errorString()));
            return false;
        }
        if (count == 0)
            break;
        if (!feed(block, int(count), false))
            return false;
    }
    return feed(block, 0, true);
}

void TQeltXmlParser::startElement(void* self, const char* tag, const char** attributes)
{
    auto* parser = static_cast<TQeltXmlParser*>(self);
    auto* element = new TQeltXmlElement(parser->fCurrent, QString::fromUtf8(tag));
    for (int i = 0; attributes[i]; i += 2)
        element->setAttribute(QString::fromUtf8(attributes[i]), QString::fromUtf8(attributes[i + 1]));
    parser->fCurrent = element;
    parser->fCurrentData = nullptr;
    ++parser->fDepth;
}

void TQeltXmlParser::endElement(void* self, const char*)
{
    auto* parser = static_cast<TQeltXmlParser*>(self);
    if (parser->fDepth > 0) {
        parser->fCurrent = parser->fCurrent->parent();
        --parser->fDepth;
    }
    parser->fCurrentData = nullptr;
}

void TQeltXmlParser::characterData(void* self, const char* text, int length)
{
    auto* parser = static_cast<TQeltXmlParser*>(self);
    const QString decoded = QString::fromUtf8(text, length);
    // Expat may split one run of text into several calls; the run stays one node.
    if (parser->fCurrentData)
        parser->fCurrentData->append(decoded);
    else
        parser->fCurrentData = new TQeltXmlData(parser->fCurrent, decoded);
}

bool TQeltXmlParser::feed(const char* bytes, int length, bool final)
{
    if (XML_Parse(fParser, bytes, length, final ? 1 : 0) != XML_STATUS_ERROR)
        return true;
    reportParseError();
    return false;
}

void TQeltXmlParser::reportParseError()
{
    qeltReportXmlError(QString("XML parse error: %1 at line %2, column %3")
                           .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(fParser))),
                                QString::number(XML_GetCurrentLineNumber(fParser)),
                                QString::number(XML_GetCurrentColumnNumber(fParser))));
}

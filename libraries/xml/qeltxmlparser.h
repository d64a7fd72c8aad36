#pragma once

class QIODevice;
class TQeltXmlData;
class TQeltXmlNode;
struct XML_ParserStruct;

// Builds the nodes of one document below a target node with expat; the
// worker behind TQeltXmlNode::parse().
class TQeltXmlParser {
public:
    explicit TQeltXmlParser(TQeltXmlNode* target);
    TQeltXmlParser(const TQeltXmlParser&) = delete;
    TQeltXmlParser& operator=(const TQeltXmlParser&) = delete;
    ~TQeltXmlParser();

    // Reads device to its end in blocks; false, after reporting why, when the
    // device failed or the document is not well-formed (the nodes built so far stay).
    bool parse(QIODevice* device);

private:
    static void startElement(void* self, const char* tag, const char** attributes);
    static void endElement(void* self, const char* tag);
    static void characterData(void* self, const char* text, int length);

    bool feed(const char* bytes, int length, bool final);
    void reportParseError();

    XML_ParserStruct* fParser;
    TQeltXmlNode* fCurrent;
    TQeltXmlData* fCurrentData = nullptr;
    int fDepth = 0;
};

#pragma once

#include <string>

// What page lookup throws for a plug-in or action name that names nothing.
// The text is written to the standard output when the exception is made, so
// it is seen even where the exception is caught and dropped.
class TQeltException {
public:
    explicit TQeltException(const char* message);
    TQeltException(const TQeltException&) = default;
    TQeltException& operator=(const TQeltException&) = default;
    virtual ~TQeltException();

    // The exception's own copy of the text.
    const char* message() const { return fMessage.c_str(); }

private:
    std::string fMessage;
};

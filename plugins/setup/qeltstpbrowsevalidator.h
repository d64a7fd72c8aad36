#pragma once

#include <QString>

// Judges the target chosen on the Browse page. The setup manager may hold
// one as its pointer "browsevalidator" (a plug-in publishes it there); the
// base accepts every target and has nothing to say. A derived validator
// answers false for a target it refuses and sets a message, a translation
// source text that the Browse page translates in its own context.
class TStpBrowseValidator {
public:
    TStpBrowseValidator() = default;
    virtual ~TStpBrowseValidator();

    // Whether path may be used; the base accepts everything.
    virtual bool validate(const QString& path);

    // The text the page shows under the target; null when there is none.
    QString message() const { return fMessage; }
    // For derived validators.
    void setMessage(const QString& msg) { fMessage = msg; }
    // An empty, not a null, text: the page then clears its message.
    void clearMessage() { fMessage = QLatin1String(""); }

private:
    QString fMessage;
};

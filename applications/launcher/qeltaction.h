#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TQeltXmlNode;

// The work of one menu item, made from its action element in brisca.xml.
// The element belongs to the dialog's menu document, which outlives the action.
class TQeltAction : public QObject {
    Q_OBJECT
public:
    // A child of parent named name (none when name is null).
    TQeltAction(TQeltXmlNode* action, QWidget* parent, const char* name);

    TQeltXmlNode* element() const { return fAction; }

public slots:
    // Does the item's work; callers ignore the answer.
    virtual bool execute() = 0;
    // Whether the item is shown: true when the architecture text names no
    // platform, else whether one of its words is the running platform's word
    // exactly (case matters).
    virtual bool isApplicable();

protected:
    // The text of the child element for the current locale: its localization
    // child whose locale matches in any case, else the element's own text
    // (translated when a catalogue has it); null when there is no element.
    QString localizedValue(const QString& element) const;
    // The widget the action's item belongs to.
    QWidget* parentWidget() const;

private:
    TQeltXmlNode* fAction;
};

// Makes the action of the element's type (its attribute "name", exact case):
// "executable", "setup", "uninstall", "url" or "exit". An unknown type is
// logged as an error and answers null.
TQeltAction* createAction(TQeltXmlNode* action, QWidget* parent, const char* name);

#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QGridLayout;
class QKeyEvent;

// Shows the product-information text as rows of name and value. The text
// often carries serial or order numbers that users want to pass on, so
// Ctrl+C copies all of it; no key closes the dialog, only its button does.
//
// The class declares no signals or slots and so no meta-object of its own:
// its texts are translated in the context "QDialog".
class TStpMidDialog : public QDialog {
public:
    // A modal dialog on parent; the dialog window type is added to f.
    explicit TStpMidDialog(const QString& midText, QWidget* parent = nullptr,
                           Qt::WindowFlags f = Qt::WindowFlags());

    // The rows of a product-information text: every line "name:value" with
    // at least two non-empty parts gives the first part as the name and the
    // others joined with ":" as the value; other lines give none.
    static QList<QPair<QString, QString>> rows(const QString& midText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addRow(const QString& name, const QString& value);

    QGridLayout* fGrid = nullptr;
    int fRowCount = 0;
    QString fText;
};

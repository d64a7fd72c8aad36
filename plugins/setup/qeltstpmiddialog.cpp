#include "qeltstpmiddialog.h"

#include "qeltlog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QVBoxLayout>

TStpMidDialog::TStpMidDialog(const QString& midText, QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f | Qt::Dialog)
    , fText(midText)
{
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    fGrid = new QGridLayout;
    fGrid->setSpacing(5);
    fGrid->setColumnMinimumWidth(1, 10);
    layout->addLayout(fGrid);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QDialog::tr("Close"), this);
    close->setObjectName(QStringLiteral("closebtn"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    QStringList names;
    const QList<QPair<QString, QString>> entries = rows(midText);
    for (const auto& [name, value] : entries) {
        addRow(name, value);
        names << name;
    }
    // The values can be serial numbers or customer data: the log keeps only
    // which rows there were.
    qeltDebug(QStringLiteral("Mid file: %1").arg(names.join(QStringLiteral(", "))));
}

QList<QPair<QString, QString>> TStpMidDialog::rows(const QString& midText)
{
    QList<QPair<QString, QString>> result;
    for (const QString& line : midText.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (parts.size() >= 2)
            result.append({parts.first(), parts.mid(1).join(QLatin1Char(':'))});
    }
    return result;
}

void TStpMidDialog::addRow(const QString& name, const QString& value)
{
    const int row = fRowCount++;
    // The product text is shown as it is written, never as markup.
    auto* nameLabel = new QLabel(QStringLiteral("%1:").arg(name), this);
    nameLabel->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    fGrid->addWidget(nameLabel, row, 0);
    fGrid->addItem(new QSpacerItem(10, 10), row, 1);
    auto* valueLabel = new QLabel(value, this);
    valueLabel->setTextFormat(Qt::PlainText);
    fGrid->addWidget(valueLabel, row, 2);
    qeltDebug(QStringLiteral("name is: %1").arg(name));
}

void TStpMidDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        QApplication::clipboard()->setText(fText);
    event->accept();
}

#include "qeltstpmiddialog.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {

class MidDialog : public IsolatedTest {};

// Answers only for the context the dialog's texts are looked up in.
class DialogTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QByteArray(context) == "QDialog" && QByteArray(source) == "Close" ? QStringLiteral("Schließen")
                                                                                 : QString();
    }
};

TEST_F(MidDialog, OnlyNameValueLinesBecomeRows)
{
    using Rows = QList<QPair<QString, QString>>;
    EXPECT_EQ(Rows({{"a", "b:c"}}), TStpMidDialog::rows("a:b:c\nplain\nx:\n:y\n"));
    EXPECT_EQ(Rows({{"Serial", "1"}, {"Order", "2"}}), TStpMidDialog::rows("Serial:1\n\nOrder::2"));
}

TEST_F(MidDialog, RowsShowTheTextAsItIsWritten)
{
    TStpMidDialog dialog("<b>Name:<i>value</i>\n");
    QStringList shown;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::PlainText)
            shown << label->text();
    }
    shown.sort();
    EXPECT_EQ(QStringList({"<b>Name:", "<i>value</i>"}), shown);
}

TEST_F(MidDialog, CtrlCCopiesTheWholeTextAndNoKeyClosesIt)
{
    const QString text = "Serial:12-34\nplain\n";
    TStpMidDialog dialog(text);
    dialog.show();
    EXPECT_EQ(2, dialog.findChildren<QLabel*>().size());
    QTest::keyClick(&dialog, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(text, QApplication::clipboard()->text());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QWidget*>("closebtn"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MidDialog, ItsTextsAreTranslatedInTheDialogContext)
{
    DialogTranslator translator;
    QCoreApplication::installTranslator(&translator);
    TStpMidDialog dialog("Serial:1\n");
    QCoreApplication::removeTranslator(&translator);
    auto* close = dialog.findChild<QPushButton*>("closebtn");
    ASSERT_NE(nullptr, close);
    EXPECT_EQ(QStringLiteral("Schließen"), close->text());
}

} // namespace

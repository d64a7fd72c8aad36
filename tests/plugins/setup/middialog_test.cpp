#include "qeltstpmiddialog.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>

namespace {

class MidDialog : public IsolatedTest {};

TEST_F(MidDialog, OnlyNameValueLinesBecomeRows)
{
    using Rows = QList<QPair<QString, QString>>;
    EXPECT_EQ(Rows({{"a", "b:c"}}), TStpMidDialog::rows("a:b:c\nplain\nx:\n:y\n"));
    EXPECT_EQ(Rows({{"Serial", "1"}, {"Order", "2"}}), TStpMidDialog::rows("Serial:1\n\nOrder::2"));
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

} // namespace

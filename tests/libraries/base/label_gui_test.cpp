#include "qeltlabel.h"
#include "qelttestenvironment.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class LabelTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        auto* layout = new QVBoxLayout(&fWindow);
        fOther = new QRadioButton("other", &fWindow);
        fButton = new QRadioButton(&fWindow);
        fLabel = new TQeltLabel(fButton, "A long caption that wraps beside the button", &fWindow);
        layout->addWidget(fOther);
        layout->addWidget(fButton);
        layout->addWidget(fLabel);
        fOther->setChecked(true);
        fWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fWindow));
    }

    QWidget fWindow;
    QRadioButton* fOther = nullptr;
    QRadioButton* fButton = nullptr;
    TQeltLabel* fLabel = nullptr;
};

TEST_F(LabelTest, ClickOnTheLabelSelectsTheBuddyOnce)
{
    QSignalSpy clicked(fButton, &QAbstractButton::clicked);
    QTest::mouseClick(fLabel, Qt::LeftButton);
    EXPECT_TRUE(clicked.wait(1000));
    QTest::qWait(200);
    EXPECT_EQ(1, clicked.count());
    EXPECT_TRUE(fButton->isChecked());
    EXPECT_FALSE(fOther->isChecked());
}

TEST_F(LabelTest, DisabledBuddyChangesNothing)
{
    fButton->setEnabled(false);
    QSignalSpy clicked(fButton, &QAbstractButton::clicked);
    QTest::mouseClick(fLabel, Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_EQ(0, clicked.count());
    EXPECT_FALSE(fButton->isChecked());
}

TEST_F(LabelTest, ReleaseOutsideTheLabelIsACancel)
{
    QSignalSpy clicked(fButton, &QAbstractButton::clicked);
    QTest::mousePress(fLabel, Qt::LeftButton);
    QTest::mouseRelease(fLabel, Qt::LeftButton, {}, QPoint(fLabel->width() + 20, fLabel->height() + 20));
    QTest::qWait(200);
    EXPECT_EQ(0, clicked.count());
    EXPECT_FALSE(fButton->isChecked());
}

TEST_F(LabelTest, LabelWithoutBuddyIgnoresTheClick)
{
    TQeltLabel alone(nullptr, "alone", &fWindow);
    alone.show();
    QTest::mouseClick(&alone, Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_TRUE(fOther->isChecked());
}

TEST_F(LabelTest, BuddyDeletedBeforeTheClickIsIgnored)
{
    delete fButton;
    fButton = nullptr;
    QTest::mouseClick(fLabel, Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_TRUE(fOther->isChecked());
}

} // namespace

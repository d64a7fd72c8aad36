// The installer's style shows which control holds the keyboard focus: a
// control looks different focused than not, the default button included,
// and so do the views, which the toolkit's styles draw alike either way.
#include "qeltfocusstyle.h"
#include "qelttestenvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// make builds a fresh control under the parent it is given. The parent owns the control, so the
// window's destructor removes it and no test deletes one.
struct SControlCase {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
};

void PrintTo(const SControlCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each row becomes one test. The list has one item and the text view a heading and a paragraph, so
// both views have content when their pictures are taken.
const SControlCase kControls[] = {
    {"DefaultButton",
     [](QWidget* parent) {
         auto* button = new QPushButton("Next >", parent);
         button->setDefault(true);
         return button;
     }},
    {"Button", [](QWidget* parent) { return new QPushButton("Close", parent); }},
    {"RadioButton", [](QWidget* parent) { return new QRadioButton("I accept the terms.", parent); }},
    {"CheckBox", [](QWidget* parent) { return new QCheckBox("Shutdown and re-start the system now.", parent); }},
    {"ReadOnlyText",
     [](QWidget* parent) {
         auto* text = new QTextEdit(parent);
         text->setReadOnly(true);
         text->setText("<h1>Licence</h1><p>Terms.</p>");
         return text;
     }},
    {"List",
     [](QWidget* parent) {
         auto* list = new QTreeWidget(parent);
         list->setHeaderHidden(true);
         new QTreeWidgetItem(list, QStringList{"Ostrel Taviq 5.2"});
         return list;
     }},
    {"ComboBox",
     [](QWidget* parent) {
         auto* box = new QComboBox(parent);
         box->addItems({"Deutschland", "Other Countries"});
         return box;
     }},
    {"LineEdit", [](QWidget* parent) { return new QLineEdit("/tmp/Korvale", parent); }},
};

class FocusStyleTest : public IsolatedTest, public ::testing::WithParamInterface<SControlCase> {};

// The row's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Controls, FocusStyleTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

// A focus that came without a Tab, as the wizard gives it on every page.
TEST_P(FocusStyleTest, TheFocusedControlLooksFocused)
{
    // Declared before the window, so it is destroyed after it: a widget does not own the style set
    // on it, and the controls must not outlive theirs.
    TQeltFocusStyle style;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* control = GetParam().make(&window);
    auto* other = new QPushButton("Back", &window);
    layout->addWidget(control);
    layout->addWidget(other);
    // A style set on a widget does not pass to its children, so each one gets it by itself.
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->setStyle(&style);
    window.show();
    // hasFocus() is true only in the active window, so without this wait the checks below would
    // depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The other button takes the focus first, because the window may have given it to the control
    // on activation. Both pictures are then of the same control at the same size, and only the
    // focus differs.
    other->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(control->hasFocus());
    const QImage unfocused = control->grab().toImage();
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
    const QImage focused = control->grab().toImage();
    EXPECT_NE(unfocused, focused);
}

} // namespace

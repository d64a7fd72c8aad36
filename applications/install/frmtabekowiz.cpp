#include "frmtabekowiz.h"

#include "qeltlog.h"
#include "qeltpixmap.h"
#include "qeltplatform.h"
#include "qeltpluginmanager.h"
#include "qeltpluginwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QFrame* horizontalLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

template <typename TLayout>
TLayout* namedLayout(const char* name, int margin, int spacing)
{
    auto* layout = new TLayout;
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

// The windows' plug-in managers, with the plug-ins, setup manager, pages and
// payload handle on them, live until the process ends: nothing deletes them,
// and this keeps them in reach.
QList<TQeltPluginManager*>& keptManagers()
{
    // Never destroyed, so that the managers stay in reach after main returns.
    static auto* managers = new QList<TQeltPluginManager*>;
    return *managers;
}

} // namespace

frmTabekoWiz::frmTabekoWiz(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("frmTabekoWiz"));
}

frmTabekoWiz::~frmTabekoWiz()
{
    // The page area empties its stack as it goes, after this part of the
    // window is gone.
    if (fPluginWidget)
        fPluginWidget->disconnect(this);
}

void frmTabekoWiz::initialize()
{
    if (fInitialised)
        return;
    if (layout())
        layout()->activate();
    init();
    center();
}

void frmTabekoWiz::cancel()
{
    if (fPluginWidget)
        fPluginWidget->cancel();
}

void frmTabekoWiz::init()
{
    fMainWidget = new QWidget(this);
    fMainWidget->setObjectName(QStringLiteral("mainWidget"));
    setCentralWidget(fMainWidget);
    fMainLayout = namedLayout<QVBoxLayout>("mainLayout", 11, 6);
    fMainWidget->setLayout(fMainLayout);
    setWindowIcon(qeltLoadPixmap(QStringLiteral("qelt.png")));
    resize(600, 450);
    setWindowTitle(tr("Korvale Tabeko"));

    createProgressAndSideBar();
    // The window's manager holds only the plug-ins created on it; the widget
    // runs discovery on a manager of its own, which it deletes with whatever
    // that found when it is given the window's.
    fManager = new TQeltPluginManager(nullptr, nullptr, 0);
    keptManagers().append(fManager);
    createPluginWidget();
    fPluginWidget->setManager(fManager, false);
    createButtons();
    fillLayouts();
    fNext->setEnabled(false);
    connectSignals();
    // The focus is shown from the start, not only after the first Tab: the
    // wizard is driven from the keyboard as much as with the mouse.
    setAttribute(Qt::WA_KeyboardFocusChange);
    qApp->installEventFilter(this);
    // The window ends the program itself when it closes; the toolkit would
    // also end it whenever some other last window closed while this one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    if (layout())
        layout()->invalidate();
    background(true);
    fPluginWidget->showHomePage();
    fFittedSize = size();
    fInitialised = true;
}

void frmTabekoWiz::createProgressAndSideBar()
{
    fProgLayout = namedLayout<QVBoxLayout>("progLayout", 0, 0);

    fProgressLabel = new QLabel(fMainWidget);
    fProgressLabel->setObjectName(QStringLiteral("fpProgressLabel"));
    fProgressLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    fProgressLabel->setMinimumSize(10, 10);
    fProgressLabel->setText(QStringLiteral(" \n "));
    fProgressLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    fProgressLabel->setWordWrap(true);

    fProgress = new QProgressBar(fMainWidget);
    fProgress->setObjectName(QStringLiteral("fpProgress"));
    fProgress->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    fProgress->setTextVisible(false);

    fCaption = new QLabel(fMainWidget);
    fCaption->setObjectName(QStringLiteral("tlCaption"));
    QFont font = fCaption->font();
    font.setPointSize(14);
    font.setBold(true);
    fCaption->setFont(font);
    fCaption->setFrameShape(QFrame::NoFrame);
    fCaption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    fCaption->setText(tr("Welcome to the Tabeko Wizard"));

    fTopLine = horizontalLine(fMainWidget, "fpTopLine");
    fLayout47 = namedLayout<QHBoxLayout>("Layout47", 0, 6);
    fLayoutLeft = namedLayout<QVBoxLayout>("fpLayoutLeft", 0, 6);
    fLayoutButtons = namedLayout<QHBoxLayout>("fpLayoutButtons", 0, 6);

    fLabelPixmap = new QLabel(fMainWidget);
    fLabelPixmap->setObjectName(QStringLiteral("fpLabelPixmap"));
    fLabelPixmap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    fLabelPixmap->setScaledContents(false);
    fLabelPixmap->setPixmap(qeltLoadBrandedPixmap(QStringLiteral("defsidebar.png")));
}

void frmTabekoWiz::createPluginWidget()
{
    fPluginWidget = new TQeltPluginWidget(fMainWidget, "fpPluginWidget");
    fPluginWidget->setObjectName(QStringLiteral("fpPluginWidget"));
}

void frmTabekoWiz::createButtons()
{
    fPluginWidget->setFrameShape(QFrame::NoFrame);
    fPluginWidget->setFrameShadow(QFrame::Plain);
    fPluginWidget->setLineWidth(0);
    // The page area may be smaller than its pages would like: their texts
    // wrap, and the window grows to what they need at its width (see
    // fitToScreen) but never beyond the screen.
    fPluginWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    fBotLine = horizontalLine(fMainWidget, "fpBotLine");
    fCancel = new QPushButton(tr("Close"), fMainWidget);
    fCancel->setObjectName(QStringLiteral("pbCancel"));
    fBack = new QPushButton(tr("< Back"), fMainWidget);
    fBack->setObjectName(QStringLiteral("pbBack"));
    fBack->setEnabled(false);
    fNext = new QPushButton(tr("Next >"), fMainWidget);
    fNext->setObjectName(QStringLiteral("pbNext"));
    fNext->setDefault(true);
    fRightLayout = namedLayout<QVBoxLayout>("rightLayout", 0, 0);
}

void frmTabekoWiz::fillLayouts()
{
    fLayoutLeft->addWidget(fLabelPixmap);
    fLayoutLeft->addItem(new QSpacerItem(10, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    fLayoutLeft->addLayout(fProgLayout);

    fRightLayout->addWidget(fPluginWidget);
    fRightLayout->addWidget(fProgressLabel);
    fRightLayout->addWidget(fProgress);

    fLayout47->addLayout(fLayoutLeft);
    fLayout47->addLayout(fRightLayout);

    fLayoutButtons->addWidget(fCancel);
    fLayoutButtons->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    fLayoutButtons->addWidget(fBack);
    fLayoutButtons->addWidget(fNext);

    fMainLayout->addWidget(fCaption);
    fMainLayout->addWidget(fTopLine);
    fMainLayout->addLayout(fLayout47);
    fMainLayout->addWidget(fBotLine);
    fMainLayout->addLayout(fLayoutButtons);
}

void frmTabekoWiz::connectSignals()
{
    TQeltPluginWidget* widget = fPluginWidget;
    connect(fBack, &QPushButton::clicked, widget, &TQeltPluginWidget::back);
    connect(fNext, &QPushButton::clicked, widget, &TQeltPluginWidget::next);
    connect(fCancel, &QPushButton::clicked, this, &frmTabekoWiz::cancel);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &frmTabekoWiz::cancel);
    connect(widget, &TQeltPluginWidget::enableBack, fBack, &QPushButton::setEnabled);
    connect(widget, &TQeltPluginWidget::enableNext, this, &frmTabekoWiz::enableNextButton);
    connect(widget, &QStackedWidget::currentChanged, this, &frmTabekoWiz::pageRaised);
    connect(widget, &TQeltPluginWidget::enableCancel, fCancel, &QPushButton::setEnabled);
    connect(widget, &TQeltPluginWidget::imageChange, this, &frmTabekoWiz::setImage);
    connect(widget, &TQeltPluginWidget::titleChange, this, &frmTabekoWiz::setTitle);
    connect(widget, &TQeltPluginWidget::progBegin, this, &frmTabekoWiz::progressBegin);
    connect(widget, &TQeltPluginWidget::progEnd, this, &frmTabekoWiz::progressEnd);
    connect(widget, &TQeltPluginWidget::progMessage, this, &frmTabekoWiz::progressMessage);
    connect(widget, &TQeltPluginWidget::progRange, this, &frmTabekoWiz::progressRange);
    connect(widget, &TQeltPluginWidget::progUpdate, this, &frmTabekoWiz::progressUpdate);
    connect(widget, &TQeltPluginWidget::background, this, &frmTabekoWiz::background);
    connect(widget, &TQeltPluginWidget::buttonCaption, this, &frmTabekoWiz::setButtonCaption);
    connect(widget, &TQeltPluginWidget::shutdown, this, &frmTabekoWiz::shutdown);
}

void frmTabekoWiz::showPage(TQeltPluginPage* pPage)
{
    showPage(pPage, false);
}

void frmTabekoWiz::showPage(TQeltPluginPage* pPage, bool bNoRaise)
{
    fPluginWidget->showPage(pPage, bNoRaise);
}

void frmTabekoWiz::show()
{
    if (!fInitialised) {
        fInitialised = true;
        if (layout())
            layout()->activate();
    }
    const bool wasHidden = !isVisible();
    QMainWindow::show();
    // Ready for the keyboard whenever it comes (back) on screen, also where
    // no window manager hands out the focus.
    if (wasHidden)
        activateWindow();
}

void frmTabekoWiz::setImage(const QString& name)
{
    qeltDebug(QStringLiteral("Setting image: %1").arg(name));
    QPixmap picture;
    if (!name.isEmpty()) {
        picture = qeltLoadPixmap(name);
        if (picture.isNull())
            picture = QPixmap(name);
    }
    if (picture.isNull())
        picture = qeltLoadBrandedPixmap(QStringLiteral("defsidebar.png"));
    fLabelPixmap->setPixmap(picture);
}

void frmTabekoWiz::setTitle(const QString& name)
{
    fCaption->setText(name);
}

void frmTabekoWiz::progressBegin()
{
    fProgressLabel->show();
    fProgress->show();
}

void frmTabekoWiz::progressEnd()
{
    fProgressLabel->hide();
    fProgress->hide();
    fProgressLabel->setText(QString());
}

void frmTabekoWiz::progressMessage(const QString& message)
{
    if (message == fProgressLabel->text())
        return;
    fProgressLabel->setText(message);
    fProgressLabel->repaint();
}

void frmTabekoWiz::progressRange(int min, int max)
{
    if (min > max)
        min = 0;
    fProgress->setRange(0, max - min);
}

void frmTabekoWiz::progressUpdate(int position)
{
    fProgress->setValue(position);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 3000);
}

void frmTabekoWiz::background(bool enable)
{
    if (enable)
        hide();
    else
        show();
}

void frmTabekoWiz::shutdown()
{
    close();
}

void frmTabekoWiz::center()
{
    const QRect desktop = qeltDesktopRect();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
}

void frmTabekoWiz::setButtonCaption(int button, const QString& caption)
{
    QPushButton* target = button == 1 ? fCancel : button == 2 ? fBack : button == 3 ? fNext : nullptr;
    if (target)
        target->setText(caption);
}

void frmTabekoWiz::enableNextButton(bool enable)
{
    const bool wasEnabled = fNext->isEnabled();
    // A disabled button hands the focus on along the tab chain, which may
    // end on Close or Cancel, where Space would end setup.
    if (!enable && focusWidget() == fNext)
        focusCurrentPage();
    fNext->setEnabled(enable);
    if (enable && !wasEnabled && !focusOnPageInput())
        fNext->setFocus(Qt::OtherFocusReason);
}

void frmTabekoWiz::pageRaised()
{
    if (fNext->isEnabled())
        fNext->setFocus(Qt::OtherFocusReason);
    else
        focusCurrentPage();
}

bool frmTabekoWiz::focusOnPageInput() const
{
    QWidget* focus = focusWidget();
    QWidget* page = fPluginWidget ? fPluginWidget->currentWidget() : nullptr;
    return focus && page && focus != page && page->isAncestorOf(focus) && focus->isEnabled();
}

void frmTabekoWiz::focusCurrentPage()
{
    // The frame's own focus call, not the page's: the page may still move
    // the focus on to its first input.
    if (QWidget* page = fPluginWidget->currentWidget())
        page->QWidget::setFocus(Qt::OtherFocusReason);
}

bool frmTabekoWiz::pressOnKey(const QKeyEvent& key)
{
    if (key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return false;
    QPushButton* button = nullptr;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = fNext;
        break;
    case Qt::Key_Escape:
        button = fCancel;
        break;
    default:
        return false;
    }
    // A key held down presses once, not on every page that follows.
    if (!key.isAutoRepeat() && button->isEnabled() && button->isVisible())
        button->click();
    return true;
}

bool frmTabekoWiz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return pressOnKey(*static_cast<QKeyEvent*>(event));
    if (watched == this && fInitialised)
        watchGeometry(*event);
    return QMainWindow::eventFilter(watched, event);
}

void frmTabekoWiz::watchGeometry(const QEvent& event)
{
    if (event.type() == QEvent::LayoutRequest && !fFitPending) {
        // Once the layout has taken the request, which may grow the window.
        fFitPending = true;
        QMetaObject::invokeMethod(this, &frmTabekoWiz::fitToScreen, Qt::QueuedConnection);
    } else if (event.type() == QEvent::Resize && event.spontaneous() && !fFitPending && isVisible()) {
        // The user's own size is no growth to centre for.
        fFittedSize = static_cast<const QResizeEvent&>(event).size();
    }
}

QSize frmTabekoWiz::availableSize() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window manager's frame takes its part of the screen too.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    return shown->availableGeometry().size() - frame;
}

void frmTabekoWiz::fitToScreen()
{
    fFitPending = false;
    if (!fMainWidget)
        return;
    QSize wanted = size();
    // Wrapped texts need more lines in a narrower window than at their own
    // preferred width. (The central widget fills the window, also before it
    // is first laid out.)
    if (fMainWidget->hasHeightForWidth())
        wanted.setHeight(qMax(wanted.height(), fMainWidget->heightForWidth(width())));
    wanted = wanted.boundedTo(availableSize()).expandedTo(minimumSize().boundedTo(availableSize()));
    if (wanted != size())
        resize(wanted);
    const bool grew = width() > fFittedSize.width() || height() > fFittedSize.height();
    fFittedSize = size();
    if (grew)
        centreOnScreen();
}

void frmTabekoWiz::centreOnScreen()
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return center();
    // The frame, title bar included, is what must stay on the screen.
    const QRect area = shown->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void frmTabekoWiz::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // Closing ends the program, whether the window was visible or hidden;
    // the toolkit itself would end the loop only for a visible last window.
    if (event->isAccepted())
        QCoreApplication::exit(0);
}

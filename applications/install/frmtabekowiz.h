#pragma once

#include <QMainWindow>
#include <QString>

class QCloseEvent;
class QEvent;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TQeltPluginManager;
class TQeltPluginPage;
class TQeltPluginWidget;

// The installer's only window: a title line, the side-bar picture, the page
// area (the plug-in widget), a progress line and the Close/Cancel, Back and
// Next buttons. It creates the plug-in manager that holds the setup plug-in
// and talks to the plug-in widget only through signals and slots. It stays
// hidden until a page asks to be shown, and it ends the program when it closes.
class frmTabekoWiz : public QMainWindow {
    Q_OBJECT
public:
    // Named "frmTabekoWiz" without a name.
    explicit frmTabekoWiz(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~frmTabekoWiz() override;

    // Builds the window once and centres it on the desktop; the window stays hidden.
    void initialize();
    TQeltPluginWidget* pluginWidget() const { return fPluginWidget; }

public slots:
    // Passes the cancel request on to the page shown.
    void cancel();
    void init();
    void showPage(TQeltPluginPage* pPage);
    void showPage(TQeltPluginPage* pPage, bool bNoRaise);
    void show();
    // An empty name, or one that names no picture, shows the default side bar.
    void setImage(const QString& name);
    void setTitle(const QString& name);
    void progressBegin();
    void progressEnd();
    // Repaints at once, so that the text shows during long synchronous work.
    void progressMessage(const QString& message);
    // A minimum above the maximum counts as 0.
    void progressRange(int min, int max);
    // Lets the window repaint during long synchronous work.
    void progressUpdate(int position);
    // true hides the window while work runs in the background, false shows it.
    void background(bool enable);
    void shutdown();
    void center();
    // 1 Cancel, 2 Back, 3 Next; other buttons change nothing.
    void setButtonCaption(int button, const QString& caption);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press Next, Escape presses Close/Cancel, whichever
    // control of the window has the focus; the page area's layout changes
    // are watched to keep the window on the screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // Next follows the page's wish; the focus never stays on a disabled Next
    // and goes to Next when it turns on while no input of the page has it.
    void enableNextButton(bool enable);
    // A page came on screen: its own focus call, which follows, moves the
    // focus to its first input; without one the focus rests on Next, or on
    // the page while Next is off, never on Close or Cancel.
    void pageRaised();

private:
    bool pressOnKey(const QKeyEvent& key);
    bool focusOnPageInput() const;
    void focusCurrentPage();
    // Grows the window to what its pages need at its width, never beyond
    // the screen's available area, and centres it again when it grew.
    void fitToScreen();
    void watchGeometry(const QEvent& event);
    void centreOnScreen();
    QSize availableSize() const;

    void createProgressAndSideBar();
    void createPluginWidget();
    void createButtons();
    void fillLayouts();
    void connectSignals();

    bool fInitialised = false;
    bool fFitPending = false;
    QSize fFittedSize;
    QWidget* fMainWidget = nullptr;
    QVBoxLayout* fMainLayout = nullptr;
    QVBoxLayout* fProgLayout = nullptr;
    QLabel* fProgressLabel = nullptr;
    QProgressBar* fProgress = nullptr;
    QLabel* fCaption = nullptr;
    QFrame* fTopLine = nullptr;
    QHBoxLayout* fLayout47 = nullptr;
    QVBoxLayout* fLayoutLeft = nullptr;
    QHBoxLayout* fLayoutButtons = nullptr;
    QLabel* fLabelPixmap = nullptr;
    TQeltPluginManager* fManager = nullptr;
    TQeltPluginWidget* fPluginWidget = nullptr;
    QFrame* fBotLine = nullptr;
    QPushButton* fCancel = nullptr;
    QPushButton* fBack = nullptr;
    QPushButton* fNext = nullptr;
    QVBoxLayout* fRightLayout = nullptr;
};

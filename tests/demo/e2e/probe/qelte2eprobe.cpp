// The end-to-end tests' eyes inside the programs: a toolkit "generic"
// plug-in that setup and Brisca load when QT_QPA_GENERIC_PLUGINS names it
// (the tests put it on QT_PLUGIN_PATH). It changes nothing in the program:
// it only reports, in files of the directory QELT_E2E_PROBE_DIR,
//   <app>-<pid>.state   what is on screen: windows, the wizard's current
//                       page, the widget with the keyboard focus, every
//                       visible widget with its global geometry
//                       and the rows of list widgets (rewritten when it
//                       changes, by rename, so a reader never sees half)
//   <app>-<pid>.events  one line per page shown ("page NAME"), per picture
//                       taken ("grabbed FILE") and per close request
// and it takes pictures of the top-level window when asked through
// <app>-<pid>.cmd ("grab FILE"), or by itself on every new page when
// QELT_E2E_AUTOGRAB names a directory. The tests click with xdotool at the
// places the state names. One thing a user does cannot be timed from outside:
// closing the window in the middle of a package install, which takes a few
// milliseconds; "close-while-installing ROW" in the command file makes the
// probe close the wizard window the moment the List page marks the row ROW
// as installing (the row's second selection), just before that component's
// install call, which then meets the cancel at its first progress message. With
// QELT_E2E_EXIT_ON_FIRST_SHOW set it does nothing but end the program once
// its first window is on screen (the start-up benchmark).
#include "qeltframe.h"
#include "qeltpluginpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

QString flat(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString rect(const QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1\t%2\t%3\t%4").arg(origin.x()).arg(origin.y()).arg(widget->width()).arg(widget->height());
}

class TQeltE2eProbe : public QObject {
    Q_OBJECT
public:
    explicit TQeltE2eProbe(const QString& directory)
        : fDirectory(directory)
    {
        const QString app = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        fBase = QDir(fDirectory).filePath(QStringLiteral("%1-%2").arg(app).arg(QCoreApplication::applicationPid()));
        fAutoGrab = qEnvironmentVariable("QELT_E2E_AUTOGRAB");
        connect(&fTimer, &QTimer::timeout, this, &TQeltE2eProbe::tick);
        fTimer.start(50);
        event(QStringLiteral("started"));
    }

private:
    void event(const QString& line)
    {
        QFile file(fBase + QStringLiteral(".events"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + QLatin1Char('\n')).toUtf8());
    }

    QWidget* wizardWindow() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->findChild<QStackedWidget*>(QStringLiteral("fpPluginWidget")))
                return top;
        return nullptr;
    }

    QWidget* biggestWindow() const
    {
        QWidget* best = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && (!best || top->width() * top->height() > best->width() * best->height()))
                best = top;
        return best;
    }

    // Watches the wizard's page stack once it exists, so that no page is
    // missed, not even one that moves on by itself within a tick.
    void watchStack()
    {
        if (fStack)
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* stack = top->findChild<QStackedWidget*>(QStringLiteral("fpPluginWidget"));
            if (!stack)
                continue;
            fStack = stack;
            connect(stack, &QStackedWidget::currentChanged, this, &TQeltE2eProbe::pageChanged);
            pageChanged();
            return;
        }
    }

    QString currentPage() const
    {
        if (!fStack)
            return QString();
        auto* frame = qobject_cast<TQeltFrame*>(fStack->currentWidget());
        TQeltPluginPage* page = frame ? frame->page() : nullptr;
        return page ? page->objectName() : QString();
    }

    void pageChanged()
    {
        const QString page = currentPage();
        if (page.isEmpty() || page == fLastPage)
            return;
        fLastPage = page;
        // The List page's list exists once the page is built.
        if (QWidget* window = wizardWindow())
            for (QTreeWidget* list : window->findChildren<QTreeWidget*>(QStringLiteral("handlerlist")))
                if (!fWatchedLists.contains(list)) {
                    fWatchedLists << list;
                    connect(list, &QTreeWidget::itemSelectionChanged, this, &TQeltE2eProbe::selectionChanged);
                }
        event(QStringLiteral("page ") + page);
        if (!fAutoGrab.isEmpty()) {
            const QString file = QDir(fAutoGrab).filePath(QStringLiteral("%1-%2.png").arg(++fPages, 2, 10, QLatin1Char('0')).arg(page));
            QTimer::singleShot(0, this, [this, file] { grab(file); });
        }
    }

    // The List page selects a component's row whenever the component's state
    // changes: first when the status pass finds that it is to be installed,
    // then when it turns to "installing", just before its install call.
    void selectionChanged()
    {
        if (fCloseWhileInstalling.isEmpty())
            return;
        QWidget* window = wizardWindow();
        auto* list = qobject_cast<QTreeWidget*>(sender());
        if (currentPage() != QLatin1String("StpListPage") || !list || !window)
            return;
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        if (selected.size() != 1 || selected.first()->text(0) != fCloseWhileInstalling)
            return;
        if (++fSelections < 2)
            return;
        fCloseWhileInstalling.clear();
        event(QStringLiteral("closing while installing ") + selected.first()->text(0));
        window->close();
    }

    void grab(const QString& file)
    {
        QWidget* window = wizardWindow();
        if (!window)
            window = biggestWindow();
        const bool saved = window && window->grab().save(file, "PNG");
        event(QStringLiteral("%1 %2").arg(saved ? QStringLiteral("grabbed") : QStringLiteral("grab-failed"), file));
    }

    void commands()
    {
        QFile file(fBase + QStringLiteral(".cmd"));
        if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.close();
        file.remove();
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1String("grab ")))
                grab(line.mid(5));
            else if (line.startsWith(QLatin1String("close-while-installing "))) {
                fCloseWhileInstalling = line.mid(23);
                fSelections = 0;
            }
        }
    }

    QString describe(QWidget* widget) const
    {
        QString text;
        QString checked = QStringLiteral("-");
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            if (button->isCheckable())
                checked = button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
        }
        return QStringLiteral("w\t%1\t%2\t%3\t%4\t%5\t%6")
            .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), rect(widget),
                 widget->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"), checked, flat(text));
    }

    void describeRows(QTreeWidget* tree, QStringList& lines) const
    {
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it) {
            QTreeWidgetItem* item = *it;
            const QRect area = tree->visualItemRect(item);
            if (area.isEmpty())
                continue;
            const QPoint origin = tree->viewport()->mapToGlobal(area.topLeft());
            const QVariant state = item->data(0, Qt::CheckStateRole);
            lines << QStringLiteral("row\t%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                         .arg(tree->objectName())
                         .arg(origin.x()).arg(origin.y()).arg(area.width()).arg(area.height())
                         .arg(state.isValid() ? QString::number(state.toInt()) : QStringLiteral("-"))
                         .arg(item->isSelected() ? 1 : 0)
                         .arg(flat(item->text(0)));
        }
    }

    void tick()
    {
        watchStack();
        pageChanged();
        commands();
        QStringList lines;
        lines << QStringLiteral("page\t") + currentPage();
        if (QWidget* focus = QApplication::focusWidget())
            lines << QStringLiteral("focus\t%1\t%2")
                         .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            lines << QStringLiteral("window\t%1\t%2\t%3\t%4")
                         .arg(QString::number(top->winId()), top->objectName(), flat(top->windowTitle()), rect(top));
            const QList<QWidget*> children = top->findChildren<QWidget*>();
            for (QWidget* child : children) {
                if (!child->isVisible())
                    continue;
                lines << describe(child);
                if (auto* tree = qobject_cast<QTreeWidget*>(child))
                    describeRows(tree, lines);
            }
        }
        const QString state = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (state == fLastState)
            return;
        fLastState = state;
        QSaveFile file(fBase + QStringLiteral(".state"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state.toUtf8());
            (void)file.commit();
        }
    }

    QString fDirectory;
    QString fBase;
    QString fAutoGrab;
    QString fLastState;
    QString fLastPage;
    QString fCloseWhileInstalling;
    int fPages = 0;
    int fSelections = 0;
    QTimer fTimer;
    QPointer<QStackedWidget> fStack;
    QList<QTreeWidget*> fWatchedLists;
};

// For the start-up benchmark: ends the program as soon as its first window
// has been shown and painted, so that the time of the whole process is the
// time from exec to the first window on screen. A program that shows its
// main window only with its first page (setup) is timed to that page.
class TQeltFirstShowExit : public QObject {
public:
    TQeltFirstShowExit() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !fDone) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                fDone = true;
                // After the toolkit has painted the window for this expose.
                QTimer::singleShot(0, [] { ::_exit(0); });
            }
        }
        return false;
    }

private:
    bool fDone = false;
};

} // namespace

class TQeltE2eProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "qelte2eprobe.json")
public:
    QObject* create(const QString& key, const QString& parameters) override
    {
        Q_UNUSED(key);
        Q_UNUSED(parameters);
        if (qEnvironmentVariableIsSet("QELT_E2E_EXIT_ON_FIRST_SHOW"))
            return new TQeltFirstShowExit;
        const QString directory = qEnvironmentVariable("QELT_E2E_PROBE_DIR");
        if (directory.isEmpty())
            return nullptr;
        // The application object is still being built; the probe's timer
        // first fires once its event loop runs.
        return new TQeltE2eProbe(directory);
    }
};

#include "qelte2eprobe.moc"

#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

class QTimer;
class TQeltProcess;

// Makes a new, not yet started process object for program (an absolute path).
using TQeltProcessFactory = TQeltProcess* (*)(const QString& program, QObject* parent);

// A child process with a four-value run state that a watch timer polls and
// stateChanged() announces, and with named variables that fill "{name}"
// placeholders of an argument template before every start. It holds the
// toolkit's process instead of being one, so the toolkit's own state() and
// stateChanged(ProcessState) stay reachable, unhidden, through process().
class TQeltProcess : public QObject {
    Q_OBJECT
public:
    enum RunState { Idle = 0, Started = 1, Running = 2, Finished = 3 };

    // Idle, no watch timer, no variables, an empty template.
    explicit TQeltProcess(const QString& program, QObject* parent = nullptr);
    ~TQeltProcess() override;

    // The toolkit's process: channels, exit code and status, kill().
    QProcess* process() { return &fProcess; }
    const QProcess* process() const { return &fProcess; }

    QString program() const { return fProgram; }
    void setProgram(const QString& program) { fProgram = program; }
    QString argumentTemplate() const { return fTemplate; }
    void setArgumentTemplate(const QString& text) { fTemplate = text; }

    // Expands the arguments and starts the program with the environment;
    // true when it started (then Started, else Idle). A program that is not
    // an absolute path is refused, and a process that still runs is not
    // started again (its state stays). stateChanged() is emitted when the
    // state differs from the one before.
    virtual bool start(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Starts as start() does, writes input to the program's standard input
    // and closes it.
    virtual bool launch(const QByteArray& input,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // The text goes to standard input in the local 8-bit encoding.
    virtual bool launch(const QString& input,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // Running while the program runs; Finished once a started program has
    // ended, even when it ended before it was ever seen running; otherwise
    // the state as it was. The answer is kept.
    virtual int state();

    // Polls state() every interval milliseconds (once when singleShot);
    // a running watch is restarted. True when the timer runs.
    virtual bool startWatch(int interval, bool singleShot = false);
    // Stops and deletes the watch timer.
    virtual void stopWatch();

    // Inserts or replaces one variable.
    virtual void setVariable(const QString& name, const QString& value);
    // Replaces every variable.
    virtual void setVariables(const QMap<QString, QString>& variables);
    // The value of the variable, or a null string when it is not set.
    virtual QString variable(const QString& name) const;

    // Sets the program and the argument list from the template: the template
    // is split into words first (blanks and tabs separate, double quotes group
    // and are dropped) and "{name}" placeholders are then replaced inside each
    // word, so a value never adds or merges arguments. An inserted value is
    // expanded again; the substitutions of one expansion are bounded, so a
    // variable that names itself ends with an error line. Words that end up
    // empty are dropped.
    virtual void expandArguments();

    // The default factory: a new TQeltProcess.
    static TQeltProcess* create(const QString& program, QObject* parent);
    // The factory registered under a non-empty kind, else create().
    static TQeltProcessFactory factory(const QString& kind);

    // The most substitutions one expansion makes.
    static constexpr int kMaxSubstitutions = 1024;

public slots:
    // Polls state() and emits stateChanged() when the state differs from the
    // one announced last, also when a call of state() elsewhere saw it first.
    void checkState();

signals:
    // The run state changed to state. Slots without arguments connect as well.
    void stateChanged(int state);

protected:
    // Called first by expandArguments(), for subclasses that fill variables late.
    virtual void aboutToExpand() {}

private:
    bool begin(const QProcessEnvironment& environment, const QByteArray* input);
    QString expandWord(QString word, int& budget) const;
    void announce();

    int fState = Idle;
    int fAnnounced = Idle;
    std::unique_ptr<QTimer> fWatch;
    QMap<QString, QString> fVariables;
    QString fTemplate;
    QString fProgram;
    QProcess fProcess;
};

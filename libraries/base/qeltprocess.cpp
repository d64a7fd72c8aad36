#include "qeltprocess.h"

#include "qeltlog.h"
#include "qeltplatform.h"
#include "qeltprocessregistration.h"

#include <QDir>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QRegularExpression& placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([-_a-zA-Z]+)\\}"));
    return pattern;
}

} // namespace

TQeltProcess::TQeltProcess(const QString& program, QObject* parent)
    : QObject(parent)
    , fProgram(program)
{
}

// The watch timer goes with its unique_ptr; the toolkit's process kills a
// child that still runs.
TQeltProcess::~TQeltProcess() = default;

bool TQeltProcess::start(const QProcessEnvironment& environment)
{
    return begin(environment, nullptr);
}

bool TQeltProcess::launch(const QByteArray& input, const QProcessEnvironment& environment)
{
    return begin(environment, &input);
}

bool TQeltProcess::launch(const QString& input, const QProcessEnvironment& environment)
{
    const QByteArray bytes = input.toLocal8Bit();
    return begin(environment, &bytes);
}

bool TQeltProcess::begin(const QProcessEnvironment& environment, const QByteArray* input)
{
    if (fProcess.state() != QProcess::NotRunning) {
        qeltError(QStringLiteral("TQeltProcess: %1 is still running").arg(fProgram));
        return false;
    }
    const int before = fState;
    expandArguments();
    bool started = false;
    // The toolkit would search the search path for a bare name: only a
    // located program may run.
    if (!QDir::isAbsolutePath(fProgram)) {
        qeltError(QStringLiteral("TQeltProcess: not an absolute program path: %1").arg(fProgram));
    } else {
        fProcess.setProcessEnvironment(environment);
        fProcess.start(QIODevice::ReadWrite);
        started = fProcess.waitForStarted();
        if (started && input) {
            fProcess.write(*input);
            fProcess.closeWriteChannel();
        }
    }
    fState = started ? Started : Idle;
    if (fState != before)
        announce();
    return started;
}

int TQeltProcess::state()
{
    if (fProcess.state() != QProcess::NotRunning)
        fState = Running;
    else if (fState == Running || fState == Started)
        fState = Finished; // a child that ended between two polls has still finished
    return fState;
}

bool TQeltProcess::startWatch(int interval, bool singleShot)
{
    if (fWatch) {
        fWatch->stop();
    } else {
        fWatch = std::make_unique<QTimer>();
        connect(fWatch.get(), &QTimer::timeout, this, &TQeltProcess::checkState);
    }
    fWatch->setSingleShot(singleShot);
    fWatch->start(interval);
    return fWatch->isActive();
}

void TQeltProcess::stopWatch()
{
    fWatch.reset();
}

void TQeltProcess::setVariable(const QString& name, const QString& value)
{
    fVariables.insert(name, value);
}

void TQeltProcess::setVariables(const QMap<QString, QString>& variables)
{
    fVariables = variables;
}

QString TQeltProcess::variable(const QString& name) const
{
    const auto entry = fVariables.constFind(name);
    return entry != fVariables.constEnd() ? *entry : QString();
}

void TQeltProcess::expandArguments()
{
    aboutToExpand();
    int budget = kMaxSubstitutions;
    QStringList arguments;
    const QStringList words = qeltSplitCommandLine(fTemplate);
    for (const QString& word : words) {
        const QString expanded = expandWord(word, budget);
        if (!expanded.isEmpty())
            arguments.append(expanded);
    }
    if (budget < 0)
        qeltError(QStringLiteral("TQeltProcess: too many substitutions in the arguments of %1").arg(fProgram));
    fProcess.setProgram(fProgram);
    fProcess.setArguments(arguments);
}

QString TQeltProcess::expandWord(QString word, int& budget) const
{
    qsizetype position = 0;
    for (;;) {
        const QRegularExpressionMatch match = placeholderPattern().match(word, position);
        if (!match.hasMatch())
            return word;
        if (budget <= 0) {
            budget = -1; // tells the caller that placeholders were left
            return word;
        }
        --budget;
        position = match.capturedStart();
        word.replace(position, match.capturedLength(), variable(match.captured(1)));
    }
}

void TQeltProcess::checkState()
{
    state();
    if (fState != fAnnounced)
        announce();
}

void TQeltProcess::announce()
{
    fAnnounced = fState;
    emit stateChanged(fState);
}

TQeltProcess* TQeltProcess::create(const QString& program, QObject* parent)
{
    return new TQeltProcess(program, parent);
}

TQeltProcessFactory TQeltProcess::factory(const QString& kind)
{
    if (!kind.isEmpty()) {
        if (const TQeltProcessFactory registered = TQeltProcessRegistration::lookup(kind))
            return registered;
    }
    return &TQeltProcess::create;
}

#pragma once

// A page for the window and start-up tests, standing in for the setup
// pages: it asks for the window when it is shown, counts its cancels and
// tells the test when it is on screen.
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"

#include <functional>

class TTestPage : public TQeltPluginPage {
    Q_OBJECT
public:
    explicit TTestPage(QObject* action);

    int cancels() const { return fCancels; }
    // Runs once the page is on screen, after the event that showed it.
    std::function<void()> onShown;
    // Whether showing the page asks the host for its window.
    bool asksForTheWindow = true;
    // A line edit "testInput" on the page, which takes the page's focus.
    bool hasInput = false;
    // What the page asks of Next when it is shown: on, off, or nothing.
    enum { NextUntouched, NextOn, NextOff } nextWhenShown = NextUntouched;
    // The page's text, wrapped; empty: a short text.
    QString text;
    void askForNext(bool enable) { emit enableNext(enable); }

public slots:
    bool build(TQeltFrame* pParent) override;
    bool showing() override;
    bool shown() override;
    void cancel() override;
    void setFocus() override;

private:
    int fCancels = 0;
    QWidget* fInput = nullptr;
};

// A task that starts at once, with one test page.
class TTestAction : public TQeltPluginAction {
    Q_OBJECT
public:
    explicit TTestAction(TQeltPlugin* plugin);
    TTestPage* page() const { return fPage; }

public slots:
    void updatePriority() override;

private:
    TTestPage* fPage;
};

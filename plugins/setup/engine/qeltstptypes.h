#pragma once

// The values that the setup engine, its handler kinds and the setup pages
// share. The numbers are fixed: pages compare with them and pick their status
// pictures by them.

class TQeltXmlNode;
class TStpHandler;
class TStpManager;

namespace STP {

// The state of one handler.
enum eStatus {
    eNotInstalled = 0, // needs its install
    eInstallWanted = 1, // an older version is present, or the kind decided to install
    eInstalling = 2, // set when the handler's run begins
    ePending = 3, // has a picture; nothing sets it
    eDone = 4, // installed, up to date, or held back as directed
    eFailed = 5,
    eUnknown = 6 // not yet worked out
};

// The severity of a handler message; a fatal one also aborts the handler.
enum eMessageType { eWarning = 1, eError = 2, eFatal = 3 };

// How much of its own interface a component's installer shows.
enum eUiStyle { eUiNone = 1, eUiFull = 2, eUiQuiet = 3, eUiSilent = 4 };

// What a component is to the product; the install run counts only products.
enum eRole { eRoleNone = 1, eRoleSystem = 2, eRoleSupport = 3, eRoleProduct = 4 };

} // namespace STP

// One row of an error-text table; a table ends with a row of code 0.
struct TStpErrorText {
    int code;
    const char* text;
};

// The creation function of a handler kind, kept per kind word by the manager.
using TStpHandlerFactory = TStpHandler* (*)(TStpManager* manager, TQeltXmlNode* component);

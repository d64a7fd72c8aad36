#pragma once

// What tells the user's login session apart on this host.

#include <QString>

// A text that is the same for every process of this user in this login
// session and differs between users and between sessions: the user's id and
// the session's runtime directory, one per line. Names built on it keep the
// objects of one user and session apart from everybody else's.
QString qeltUserSessionScope();

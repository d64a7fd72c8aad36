#include "qelttestenvironment.h"
#include "usersession.h"

#include <cstdlib>
#include <unistd.h>

namespace {

class UserSessionTest : public IsolatedTest {};

// Two sessions of one user, as two logins with their own runtime
// directories, must never share a name built on the scope.
TEST_F(UserSessionTest, ScopeNamesTheUserAndFollowsTheSession)
{
    ::setenv("XDG_RUNTIME_DIR", "/run/user/first", 1);
    const QString first = qeltUserSessionScope();
    EXPECT_EQ(first, qeltUserSessionScope());
    ::setenv("XDG_RUNTIME_DIR", "/run/user/second", 1);
    const QString second = qeltUserSessionScope();
    EXPECT_NE(first, second);
    EXPECT_EQ(QString::number(::getuid()) + "\n/run/user/second", second);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QString::number(::getuid()) + "\n", qeltUserSessionScope());
}

} // namespace

"""setup on a machine without a session bus starts none.

No bus address is set and nothing listens at $XDG_RUNTIME_DIR/bus, as on a
machine without a desktop session. The bus library's way out would be
dbus-launch, found on the PATH; a dbus-launch of the test's own notes each
start and fails. setup shows its first page and has started none.
"""
import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402


def test(machine):
    machine.make_disc(["-plog=" + machine.setup_log])
    machine.require_pages(["StpTmpPathPage"], "the first page")
    tools = machine.path("tools")
    os.makedirs(tools, exist_ok=True)
    record = machine.path("logs/dbus-launch.txt")
    launcher = os.path.join(tools, "dbus-launch")
    with open(launcher, "w") as f:
        f.write('#!/bin/sh\necho "$@" >> "%s"\nexit 1\n' % record)
    os.chmod(launcher, os.stat(launcher).st_mode | stat.S_IXUSR)
    machine.env["PATH"] = tools + os.pathsep + machine.env.get("PATH", "/usr/bin:/bin")
    machine.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    check(not os.path.exists(os.path.join(machine.env["XDG_RUNTIME_DIR"], "bus")), "no bus listens")
    machine.start_display()
    machine.start(os.path.join(machine.disc, "setup"), ["-plog=" + machine.setup_log])
    setup = machine.new_program("setup")
    setup.page_on_screen("StpTmpPathPage")
    check(not os.path.exists(record), "no dbus-launch was started")


if __name__ == "__main__":
    sys.exit(road.run_test(test, "sessionbus"))

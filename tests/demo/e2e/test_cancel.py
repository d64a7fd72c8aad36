"""Closing the wizard in the middle of the package install.

The Cancel button stays disabled while a package installs, so the user's
way out is closing the window. The install is over within milliseconds, too
fast to time a click from outside: the probe closes the window at the first
progress step of the package (see probe/qelte2eprobe.cpp). The close raises
the setup manager's cancel flag, Windows Installer answers the next progress
message with a cancel and undoes what it did, and no later component runs:
nothing is registered, no file of the product stays, the Taviq Tools are
not installed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402


def test(machine):
    machine.make_disc(["-plog=" + machine.setup_log])
    machine.require_pages(road.ROAD, "the road to the package install")
    machine.start_display()
    brisca = machine.start_brisca()
    brisca.click(road.menu_buttons(brisca.state())[0])
    setup = machine.new_program("setup")
    road.through_tmppath(machine, setup)
    road.through_agreement(machine, setup)
    road.through_components(machine, setup)
    setup.command("close-while-installing " + road.PACKAGE_ROW)
    road.through_docs(machine, setup)
    setup.wait_end()
    check(("closing while installing " + road.PACKAGE_ROW) in setup.events(),
          "the window was closed while the package installed")
    with open(machine.setup_log, errors="replace") as f:
        setup_log = f.read()
    check("Installing Product" in setup_log and "Successfully installed" not in setup_log,
          "the package's install call began and did not succeed")
    check(not machine.product_registered(), "nothing of the product is registered")
    check(machine.product_files() == [], "no file of the product is left")
    staging = os.path.join(machine.msi_root, "Config.Msi")
    check(not os.path.isdir(staging) or not os.listdir(staging), "nothing is left staged")
    marker = os.path.join(machine.msi_root, "Korvale", "Taviq Tools", "taviqtools.installed")
    check(not os.path.exists(marker), "no component ran after the cancel")
    brisca.click(road.menu_buttons(brisca.state())[3])
    brisca.wait_end()


if __name__ == "__main__":
    sys.exit(road.run_test(test, "cancel"))

"""The whole road from the demo disc, as a user goes it.

Brisca's install button starts setup; setup shows its pages in their order
(the requirements page stays away: the machine has the space), the user
accepts the licence, makes and takes back a component choice, keeps the
documentation's default destination and ticks the restart box. Then the
package's files lie below the Windows Installer root and the product is in
the registry store, the Taviq Tools' installer left its marker, the
documentation tree is copied, the extracted files are gone, the statistics
file is written and the restart request is on record. A second run finds the
product up to date, and the menu's uninstall button removes it through
msiexec beside the programs.
"""
import filecmp
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402


def files_below(folder):
    found = []
    for base, _, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(base, f), folder) for f in files]
    return sorted(found)


def test(machine):
    machine.make_disc(["-pstats=" + machine.stats, "-plog=" + machine.setup_log])
    machine.require_pages(road.ROAD, "the road through every page")
    machine.start_display()

    brisca, setup, state, seconds = road.install_from_menu(machine)
    road.log("the install took %.1f s from the install click to the List page's end" % seconds)
    heading = state.widget(name="fpHead")["text"]
    check("Setup has finished installing" in heading, "the List page says Setup has finished (%s)" % heading)
    check(state.widget(name="pbNext")["text"] == "Next >", "a restart is needed: Next leads on to the Reboot page")
    setup.next()
    road.through_reboot(machine, setup)
    setup.wait_end()

    check(setup.pages() == road.ROAD, "the pages came in their order: %s" % ", ".join(setup.pages()))
    check(machine.product_files() == road.PRODUCT_FILES, "the package's files are below the Windows Installer root")
    code, name = machine.regquery("HKLM", road.UNINSTALL_KEY, "DisplayName")
    check(code == 0 and name == "Ostrel Taviq", "the product is registered (DisplayName %r)" % name)
    marker = os.path.join(machine.msi_root, "Korvale", "Taviq Tools", "taviqtools.installed")
    check(os.path.isfile(marker), "the Taviq Tools installer left its marker")
    with open(marker) as f:
        check("version=5.2" in f.read(), "the Taviq Tools installer was given the version")
    docs_source = os.path.join(machine.source, "demo", "docs")
    docs = os.path.join(machine.home, "Help")
    copied = files_below(docs)
    check(copied == files_below(docs_source), "the documentation tree is copied to %s" % docs)
    check(all(filecmp.cmp(os.path.join(docs, f), os.path.join(docs_source, f), shallow=False) for f in copied),
          "the copied documentation is the disc's")
    leftovers = files_below(machine.tmp)
    check(not any(f.endswith(("setup.xml", "OstrelTaviq.msi", "instmsi", "taviqtools-setup", "license.ini"))
                  for f in leftovers), "the extracted files are removed (%s)" % leftovers[:5])
    with open(machine.stats) as f:
        lines = f.read().splitlines()
    check(lines and lines[0] == "# This file contains disk file usage statistics for Ostrel Taviq 5.2 Demo",
          "the statistics file has its header")
    samples = [line.split(" ") for line in lines if not line.startswith("#")]
    check(samples and all(len(columns) == 7 for columns in samples), "the statistics file has a line per volume")
    with open(machine.reboot_record) as f:
        check(f.read().startswith("flags=0x"), "the restart request is on record")

    # A second run: the product is up to date.
    install = road.menu_buttons(brisca.state())[0]
    brisca.click(install)
    again = machine.new_program("setup")
    road.through_tmppath(machine, again)
    road.through_agreement(machine, again)
    components = road.through_components(machine, again)
    check(components.row(road.PACKAGE_ROW)["check"] == "0", "the installed package is offered unticked")
    road.through_docs(machine, again)
    state, _ = road.through_list(machine, again)
    with open(machine.setup_log, errors="replace") as f:
        second_log = f.read()
    check("because package code matches installed package" in second_log and "Installing Product" not in second_log,
          "the second run finds the package installed and does not install it again")
    road.log("note: the second run's heading reads %r" % state.widget(name="fpHead")["text"])
    if state.widget(name="pbNext")["text"] == "Next >":
        again.next()
        road.through_reboot(machine, again, restart=False)
    else:
        again.next()
    again.wait_end()
    check(machine.product_registered(), "the second run left the product in place")

    # The menu's uninstall button.
    brisca.click(road.menu_buttons(brisca.state())[1])
    road.wait_for(lambda: not machine.product_registered() and not machine.product_files(),
                  "the uninstall to remove the product")
    check(True, "the uninstall button removed the product's files and its registration")
    brisca.click(road.menu_buttons(brisca.state())[3])
    brisca.wait_end()


if __name__ == "__main__":
    sys.exit(road.run_test(test, "install"))

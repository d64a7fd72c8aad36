"""The road from the demo disc with the keyboard alone, on an 800 x 600 screen.

Setup starts from the disc; on every page the focus rests on the page's
first input or on Next, never on Close, and the window with its buttons
lies on the screen. Return goes on from page to page; on the licence page
Return does nothing until the user has gone to the accepting choice with Tab
and taken it with Space; the List page's Return waits for the run's end, and
Return on the Reboot page ends setup. Then the product is installed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402

# Where the focus is when a page is ready for its keys.
FOCUS = {
    "StpTmpPathPage": "QLineEdit:pathLine",
    "StpAgreementPage": "QComboBox:countryBox",
    "StpComponentPage": "TStpListView:handlerlist",
    "StpTaviqDocsIntroPage": "QPushButton:pbNext",
    "StpGetDestinationPage": "QPushButton:pbNext",
    "StpListPage": "QPushButton:pbNext",
    "StpRebootPage": "QCheckBox:",
}


def next_enabled(state):
    return (state.widget(name="pbNext") or {}).get("enabled")


def check_on_screen(machine, state, page):
    width, height = machine.screen
    wizard = [w for w in state.windows if w["name"] == "frmTabekoWiz"][0]
    check(wizard["x"] >= 0 and wizard["y"] >= 0 and wizard["x"] + wizard["w"] <= width
          and wizard["y"] + wizard["h"] <= height,
          "%s: the window (%d,%d %dx%d) lies on the screen" % (page, wizard["x"], wizard["y"], wizard["w"], wizard["h"]))
    for name in ("pbCancel", "pbBack", "pbNext"):
        button = state.widget(name=name)
        check(button["x"] >= 0 and button["x"] + button["w"] <= width and button["y"] + button["h"] <= height,
              "%s: %s is on the screen" % (page, name))


def ready(machine, setup, page):
    """Waits for the page with Next on (the List page: the run's end), checks the focus and the window."""
    state = setup.settled(lambda s: s.page == page and next_enabled(s), "the page %s, ready" % page, timeout=300)
    check(state.focus == FOCUS[page], "%s: the focus is on %s (%s)" % (page, FOCUS[page], state.focus))
    check_on_screen(machine, state, page)
    return state


def accept_licence(machine, setup):
    state = setup.settled(lambda s: s.page == "StpAgreementPage" and s.focus, "the licence page")
    check(state.focus == FOCUS["StpAgreementPage"], "the licence page's focus is on the country box (%s)" % state.focus)
    check_on_screen(machine, state, "StpAgreementPage")
    machine.key("Return")
    state = setup.settled(lambda s: s.page == "StpAgreementPage", "the licence page after Return")
    check(not next_enabled(state), "Return does nothing while the licence is not accepted")
    for _ in range(10):
        if state.focus == "QRadioButton:acceptButton":
            break
        # Each Tab is seen to land before the next one goes: a slow probe
        # would otherwise let two presses pass for one.
        before = state.focus
        machine.key("Tab")
        state = setup.settled(lambda s: s.page == "StpAgreementPage" and s.focus != before, "the focus to move on")
    check(state.focus == "QRadioButton:acceptButton", "Tab reaches the accepting choice")
    machine.key("space")
    state = setup.settled(next_enabled, "Next after accepting with Space")
    check(state.widget(cls="QRadioButton", text=road.ACCEPT)["checked"] == "1", "the licence is accepted")
    machine.key("Return")


def test(machine):
    machine.make_disc()
    machine.require_pages(road.ROAD, "the road through every page")
    machine.start_display("800x600")
    machine.start(os.path.join(machine.disc, "setup"), ["-plog=" + machine.setup_log])
    setup = machine.new_program("setup")
    for page in ["StpTmpPathPage", "StpAgreementPage", "StpComponentPage", "StpTaviqDocsIntroPage",
                 "StpGetDestinationPage", "StpListPage", "StpRebootPage"]:
        if page == "StpAgreementPage":
            accept_licence(machine, setup)
            continue
        ready(machine, setup, page)
        machine.key("Return")
    setup.wait_end()
    pages = [p for p in setup.pages() if p != "StpUnpackPage"]
    check(pages == [p for p in road.ROAD if p != "StpUnpackPage"], "the pages came in their order: %s" % ", ".join(pages))
    check(machine.product_files() == road.PRODUCT_FILES, "the package's files are below the Windows Installer root")


if __name__ == "__main__":
    sys.exit(road.run_test(test, "keyboard"))

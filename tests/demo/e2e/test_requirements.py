"""The requirements page on a machine short of disk space.

With every volume nearly full (QELT_FAKE_VOLUMES), setup opens on the
requirements page: the short volume's row is shown and the message names
the space the installation needs. (The page comes before setup.xml is
unpacked, so its texts name no product.) Cancel there closes the wizard at once,
and nothing is installed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402


def test(machine):
    machine.make_disc(["-plog=" + machine.setup_log])
    machine.require_pages(["StpRequirementsPage"], "the requirements page")
    machine.env["QELT_FAKE_VOLUMES"] = "65536:107374182400:/"
    machine.start_display()
    machine.start(os.path.join(machine.disc, "setup"), ["-plog=" + machine.setup_log])
    setup = machine.new_program("setup")
    state = setup.page_on_screen("StpRequirementsPage")
    text = " ".join(state.texts())
    check("of disk space are required" in text, "the page names the space that is needed")
    check(state.widget(name="freeSpace") is not None, "the short volume's row shows its free space")
    machine.shot(setup, "00-StpRequirementsPage")
    setup.click_when_enabled("Cancel", name="pbCancel")
    setup.wait_end()
    check(setup.pages() == ["StpRequirementsPage"], "the wizard closed on the requirements page")
    check(not machine.product_registered(), "nothing is installed")


if __name__ == "__main__":
    sys.exit(road.run_test(test, "requirements"))

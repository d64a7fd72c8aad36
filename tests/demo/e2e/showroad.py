"""The demo disc's road once, with a picture of every page (not a test).

    python3 showroad.py BUILD_DIR SOURCE_DIR MACHINE_DIR PICTURES_DIR

Makes the disc in MACHINE_DIR/disc, starts an X server of its own, starts
Brisca, presses its install button and goes every page of setup as the
end-to-end test does, down to the Reboot page; one PNG per page lands in
PICTURES_DIR. MACHINE_DIR keeps the installed machine for a look. Prints the
seconds from the install click to the end of the List page's run.
PICTURES_DIR "-" takes no pictures (for timing the road).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402


def main():
    build, source, root, pictures = sys.argv[1:5]
    pictures = None if pictures == "-" else os.path.abspath(pictures)
    machine = road.Machine(root, build, source, shots=pictures)
    try:
        machine.make_disc(["-pstats=" + machine.stats, "-plog=" + machine.setup_log])
        machine.require_pages(["StpTmpPathPage", "StpUnpackPage", "StpListPage"], "the road")
        machine.start_display()
        brisca, setup, state, seconds = road.install_from_menu(machine, pictures=bool(pictures))
        if state.widget(name="pbNext")["text"] == "Next >":
            setup.next()
            road.through_reboot(machine, setup, "09-StpRebootPage" if pictures else None)
        else:
            setup.next()
        setup.wait_end()
        brisca.click(road.menu_buttons(brisca.state())[3])
        brisca.wait_end()
        print("install: %.2f s from the install click to the end of the List page's run" % seconds)
        print("pages: " + ", ".join(setup.pages()))
        return 0
    except road.Skip as skip:
        print("showroad: %s" % skip, file=sys.stderr)
        return road.SKIP
    except road.Failure as failure:
        print("showroad: %s (the machine is in %s)" % (failure, root), file=sys.stderr)
        return 1
    finally:
        machine.stop()


if __name__ == "__main__":
    sys.exit(main())

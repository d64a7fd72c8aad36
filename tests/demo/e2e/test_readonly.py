"""The road from a disc that cannot be written, as a real disc cannot.

setup starts from the disc's folder as its working directory and must
write nothing there: it extracts below the temporary directory, installs
the package, the tools and the documentation. For root, whom file modes do
not stop, the disc is bound read-only in a mount namespace of the test's
own; for any other user its modes are taken away.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
from road import check  # noqa: E402


def read_only_start(machine):
    setup = os.path.join(machine.disc, "setup")
    arguments = ["-plog=" + machine.setup_log]
    if os.getuid() != 0:
        for base, folders, files in os.walk(machine.disc):
            for name in files + folders:
                path = os.path.join(base, name)
                os.chmod(path, os.stat(path).st_mode & 0o555)
        os.chmod(machine.disc, 0o555)
        return machine.start(setup, arguments)
    probe = subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        raise road.Skip("running as root without mount namespaces, the disc cannot be made read-only")
    script = ('mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && cd "$0" '
              '&& touch .written 2>/dev/null && exit 70; exec ./setup "$@"')
    return machine.start("unshare", ["--mount", "--propagation", "private", "sh", "-c", script,
                                     machine.disc] + arguments)


def test(machine):
    machine.make_disc()
    machine.require_pages(road.ROAD, "the road through every page")
    machine.start_display()
    before = sorted(os.listdir(machine.disc))
    child = read_only_start(machine)
    setup = machine.new_program("setup")
    road.through_tmppath(machine, setup)
    road.through_agreement(machine, setup)
    road.through_components(machine, setup)
    road.through_docs(machine, setup)
    state, _ = road.through_list(machine, setup)
    check("Setup has finished installing" in state.widget(name="fpHead")["text"], "the run finished")
    setup.next()
    road.through_reboot(machine, setup, restart=False)
    setup.wait_end()
    check(child.wait(30) == 0, "setup ended with 0")
    check(machine.product_files() == road.PRODUCT_FILES, "the package's files are installed")
    check(machine.product_registered(), "the product is registered")
    check(os.path.isfile(os.path.join(machine.msi_root, "Korvale", "Taviq Tools", "taviqtools.installed")),
          "the Taviq Tools are installed")
    check(os.path.isfile(os.path.join(machine.home, "Help", "index.html")), "the documentation is copied")
    check(sorted(os.listdir(machine.disc)) == before, "nothing was written on the disc")


if __name__ == "__main__":
    sys.exit(road.run_test(test, "readonly"))

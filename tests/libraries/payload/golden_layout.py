#!/usr/bin/env python3
"""Checks the payload archive layout with a reader and a writer of its own.

The archives that the packer writes are taken apart here field by field with
the struct module, and archives built here byte by byte are read back through
the packer, so the library's writer and reader cannot share one mistake.

Usage: golden_layout.py PAYLOAD_TOOL
"""
import os
import struct
import subprocess
import sys
import tempfile

TRAILER = struct.Struct("<8sIHHiiiiiii32s")
FILE_RECORD = struct.Struct("<IHH32s32siiiiiI256s")
GROUP_RECORD = struct.Struct("<IHH32s256s256siiiiii256s32sII")
MAGIC = b"pAyLodE"
# Built at run time so that no file carries a marker with digits.
MARKER_PREFIX = ("__iNtErNaL" + "oFfSeT:").encode()

assert TRAILER.size == 76 and FILE_RECORD.size == 352 and GROUP_RECORD.size == 872

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def field(raw):
    return raw.split(b"\0", 1)[0]


def bucket(name):
    """The record order rule: 17 buckets of a hash on the name's bytes."""
    if len(name) > 4:
        value = struct.unpack("<I", name[:4])[0]
    else:
        value = 0
        for byte in name:
            extended = byte - 256 if byte >= 128 else byte
            value = ((value << 8) | (extended & 0xFFFFFFFF)) & 0xFFFFFFFF
    return value % 17


def map_order(names):
    """Iteration order of names inserted in this order."""
    return sorted(names, key=lambda name: (bucket(name), names.index(name)))


def marker_field(digits):
    text = MARKER_PREFIX + digits
    return text + b"\0" * (48 - len(text))


class Archive:
    """An archive taken apart without the library."""

    def __init__(self, data):
        self.data = data
        self.trailer_at = len(data) - TRAILER.size
        (self.magic, self.trailer_size, self.major, self.minor, self.file_count, self.group_count,
         self.directory_size, self.data_size, self.group_offset, self.custom_data_offset,
         self.custom_data_size, self.reserved) = TRAILER.unpack_from(data, self.trailer_at)
        self.directory_at = self.trailer_at - self.directory_size
        self.groups_at = self.trailer_at + self.group_offset
        self.files = [self._file(self.directory_at + i * 352) for i in range(self.file_count)]
        self.groups = [self._group(self.groups_at + j * 872) for j in range(self.group_count)]

    def _file(self, at):
        values = FILE_RECORD.unpack_from(self.data, at)
        keys = ("record_size", "major", "minor", "name", "group", "data_offset", "data_size", "flags",
                "next_offset", "reserved", "mode", "source")
        record = dict(zip(keys, values))
        record["at"] = at
        return record

    def _group(self, at):
        values = GROUP_RECORD.unpack_from(self.data, at)
        keys = ("record_size", "major", "minor", "name", "reserved", "value", "first_file_offset",
                "next_offset", "file_count", "flags", "data_size", "reserved2", "directory", "parent",
                "mode", "reserved3")
        record = dict(zip(keys, values))
        record["at"] = at
        return record

    def chain(self, group):
        """The members of a group, found through its chain offsets."""
        by_position = {record["at"]: record for record in self.files}
        members = []
        at = group["at"] + group["first_file_offset"]
        for _ in range(group["file_count"]):
            record = by_position.get(at)
            if record is None:
                failures.append("chain of %r reaches %d, no record there" % (field(group["name"]), at))
                break
            members.append(record)
            at += record["next_offset"]
        return members

    def check_common(self, label):
        check(self.magic == MAGIC + b"\0", label + ": magic")
        check(self.trailer_size == 76 and (self.major, self.minor) == (1, 0), label + ": trailer size and version")
        check(self.reserved == bytes(32), label + ": trailer reserved")
        check(self.directory_size == self.file_count * 352 + self.group_count * 872 + self.custom_data_size,
              label + ": directory size")
        check(self.group_offset == self.directory_at + self.file_count * 352 - self.trailer_at,
              label + ": group offset")
        check(self.custom_data_offset == -self.custom_data_size, label + ": custom data offset")
        check(self.data_size == sum(r["data_size"] for r in self.files), label + ": data size")
        position = self.files[0]["data_offset"] if self.files else 0
        for record in self.files:
            name = field(record["name"])
            check(record["record_size"] == 352 and (record["major"], record["minor"]) == (1, 0),
                  label + ": file record header of %r" % name)
            check(record["reserved"] == 0 and record["flags"] == 0, label + ": file record zeros of %r" % name)
            check(record["data_offset"] == position, label + ": data of %r follows the previous member" % name)
            position += record["data_size"]
        check(position == (self.directory_at if self.files else position), label + ": data ends at the directory")
        for index, group in enumerate(self.groups):
            name = field(group["name"])
            last = index == len(self.groups) - 1
            check(group["record_size"] == 872 and (group["major"], group["minor"]) == (1, 0),
                  label + ": group record header of %r" % name)
            check(group["reserved"] == bytes(256) and group["reserved2"] == 0 and group["reserved3"] == 0,
                  label + ": group reserved of %r" % name)
            check(group["flags"] == 0, label + ": group flags of %r" % name)
            check(group["next_offset"] == (0 if last else 872), label + ": next group of %r" % name)
            members = self.chain(group)
            check([field(r["group"]) for r in members] == [name] * len(members),
                  label + ": chain of %r holds its own members" % name)
            check(members == [r for r in self.files if field(r["group"]) == name],
                  label + ": chain of %r holds every member in record order" % name)
            check(group["data_size"] == sum(r["data_size"] for r in members), label + ": group size of %r" % name)
            if members:
                check(members[-1]["next_offset"] == 0, label + ": chain of %r ends" % name)


def run(tool, *arguments, expect=0):
    result = subprocess.run([tool] + list(arguments), capture_output=True)
    if result.returncode != expect:
        failures.append("%s: exit %d, stderr %s" % (" ".join(arguments[:2]), result.returncode,
                                                  result.stderr.decode(errors="replace")))
    return result


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def packed_archive(tool, work):
    """Everything the packer writes, checked against the format."""
    stub = bytes((i * 7) % 251 for i in range(70000))
    marker_at = 65536 - 20  # straddles the copy's 64 KiB chunks
    stub = stub[:marker_at] + marker_field(b"0") + stub[marker_at + 48:]
    write(os.path.join(work, "stub"), stub)

    # Shuffled across buckets; names that share a bucket keep their order.
    languages = ["ja_JP", "zh_CN", "en_US", "it_IT", "de_DE", "zh_TW", "es_ES", "ko_KR", "fr_FR"]
    groups = [("payload", "", ""), ("runtime", "rt", "payload"), ("\xe9", "short", ""), ("nothing", "", "")]
    groups += [(lang + "-payload", lang, "") for lang in languages]
    members = [("midfile", "payload", "midfile", b"name:value\n"),
               ("config", "payload", "setup.xml", b"<setup/>" * 5),
               ("empty", "runtime", "empty.bin", b""),
               ("big", "runtime", "sub/big.bin", bytes((i * 13) % 256 for i in range(70001))),
               ("a", "\xe9", "a.txt", b"a"),
               ("abc", "\xe9", "abc.txt", b"abc")]
    members += [(lang, lang + "-payload", lang + ".txt", lang.encode() * 3) for lang in languages]

    arguments = ["create", "--stub", "stub", "-o", "out.bin", "--search-path", "src",
                 "--custom-text", "<requirements/>", "--custom-size", "64",
                 "--group-value", "payload=the value"]
    for name, directory, parent in groups:
        spec = name
        if directory or parent:
            spec += ":" + directory + (":" + parent if parent else "")
        arguments += ["--group", spec]
    for key, group, source, content in members:
        write(os.path.join(work, "src", source), content)
        arguments += ["--file", "%s:%s=%s" % (group, key, source)]
    cwd = os.getcwd()
    os.chdir(work)
    try:
        run(tool, *arguments)
        with open("out.bin", "rb") as f:
            data = f.read()
    finally:
        os.chdir(cwd)

    archive = Archive(data)
    archive.check_common("packed")
    check(archive.file_count == len(members) and archive.group_count == len(groups), "packed: counts")
    check(archive.files[0]["data_offset"] == len(stub), "packed: first member starts after the stub")

    group_names = [g[0].encode() for g in groups]
    check([field(g["name"]) for g in archive.groups] == map_order(group_names), "packed: group record order")
    language_order = [field(g["name"]).decode() for g in archive.groups if b"-payload" in field(g["name"])]
    check(language_order == [lang + "-payload" for lang in
                             ["en_US", "es_ES", "de_DE", "fr_FR", "zh_CN", "zh_TW", "ko_KR", "ja_JP", "it_IT"]],
          "packed: the nine language groups in bucket order, got %r" % language_order)
    check([bucket(n) for n in (b"a", b"abc", b"midfile", b"config", b"payload", b"runtime")] == [12, 5, 8, 14, 13, 15],
          "the bucket rule itself")
    keys = [m[0].encode() for m in members]
    check([field(r["name"]) for r in archive.files] == map_order(keys), "packed: file record order")

    by_key = {field(r["name"]): r for r in archive.files}
    for key, group, source, content in members:
        record = by_key[key.encode()]
        start = record["data_offset"]
        check(data[start:start + record["data_size"]] == content, "packed: bytes of %s" % key)
        check(field(record["group"]) == group.encode(), "packed: group of %s" % key)
        check(field(record["source"]) == source.encode(), "packed: source of %s" % key)
        mode = os.stat(os.path.join(work, "src", source)).st_mode & 0xFFFF
        check(record["mode"] == mode, "packed: mode of %s" % key)

    by_group = {field(g["name"]): g for g in archive.groups}
    for name, directory, parent in groups:
        record = by_group[name.encode()]
        check(field(record["directory"]) == directory.encode(), "packed: directory of %s" % name)
        check(field(record["parent"]) == parent.encode(), "packed: parent of %s" % name)
        check(record["mode"] == 0o100755, "packed: default mode of %s" % name)
        check(record["file_count"] == sum(1 for m in members if m[1] == name), "packed: members of %s" % name)
    check(field(by_group[b"payload"]["value"]) == b"the value", "packed: group value")
    nothing = by_group[b"nothing"]
    check(nothing["file_count"] == 0 and nothing["data_size"] == 0, "packed: empty group")

    custom = data[archive.trailer_at - 64:archive.trailer_at]
    check(archive.custom_data_size == 64 and custom == b"<requirements/>" + bytes(64 - 15), "packed: custom data")

    patched = data[marker_at:marker_at + 48]
    check(patched == marker_field(str(archive.trailer_at).encode()),
          "packed: marker digits are the trailer position, got %r" % patched)
    check(data[:marker_at] == stub[:marker_at] and data[marker_at + 48:len(stub)] == stub[marker_at + 48:],
          "packed: the stub is unchanged but for the marker")


def edge_archives(tool, work):
    """One group without members and no custom data; one member of 0 bytes."""
    write(os.path.join(work, "plain-stub"), b"#!/bin/sh\n")
    cwd = os.getcwd()
    os.chdir(work)
    try:
        run(tool, "create", "--stub", "plain-stub", "-o", "lonely.bin", "--group", "alone")
        with open("lonely.bin", "rb") as f:
            lonely = Archive(f.read())
        write(os.path.join(work, "zero.txt"), b"")
        run(tool, "create", "--stub", "plain-stub", "-o", "zero.bin", "--file", "z=zero.txt")
        with open("zero.bin", "rb") as f:
            zero = Archive(f.read())
    finally:
        os.chdir(cwd)
    lonely.check_common("lonely")
    check(lonely.directory_size == 872 and lonely.data_size == 0, "lonely: directory and data size")
    check(lonely.custom_data_size == 0 and lonely.custom_data_offset == 0, "lonely: no custom data")
    check(lonely.group_offset == -872 and lonely.groups[0]["file_count"] == 0, "lonely: the group record")
    check(lonely.groups[0]["at"] + 872 == lonely.trailer_at, "lonely: the group ends at the trailer")
    zero.check_common("zero")
    record = zero.files[0]
    check(record["data_size"] == 0 and record["data_offset"] == len(b"#!/bin/sh\n"), "zero: empty member")
    check(field(zero.groups[0]["name"]) == b"default", "zero: default group")
    check(zero.groups[0]["first_file_offset"] == -352, "zero: first member offset")


def built_archive(tool, work):
    """An archive built here, with chains that skip records, read by the packer."""
    stub = b"STUB" * 100
    contents = {b"one": b"first member", b"two": b"second", b"three": b"3" * 1000, b"four": b""}
    # Record order: one (outer), two (inner), three (outer), four (inner).
    order = [(b"one", b"outer", b"one.txt"), (b"two", b"inner", b"dir\\two.txt"),
             (b"three", b"outer", b"three.txt"), (b"four", b"inner", b"four.txt")]
    groups = [(b"inner", b"nested", b"outer"), (b"outer", b"top", b"")]
    custom = b"custom!"
    data = bytearray(stub)
    offsets = {}
    for key, _, _ in order:
        offsets[key] = len(data)
        data += contents[key]
    directory_at = len(data)
    file_at = {key: directory_at + i * 352 for i, (key, _, _) in enumerate(order)}
    groups_at = directory_at + len(order) * 352
    group_at = {name: groups_at + j * 872 for j, (name, _, _) in enumerate(groups)}
    trailer_at = groups_at + len(groups) * 872 + len(custom)

    def members_of(group):
        return [key for key, g, _ in order if g == group]

    for key, group, source in order:
        chain = members_of(group)
        following = chain[chain.index(key) + 1] if chain.index(key) + 1 < len(chain) else None
        next_offset = file_at[following] - file_at[key] if following else 0
        data += FILE_RECORD.pack(352, 1, 0, key, group, offsets[key], len(contents[key]), 0, next_offset, 0,
                                 0o100644, source)
    for j, (name, directory, parent) in enumerate(groups):
        chain = members_of(name)
        data += GROUP_RECORD.pack(872, 1, 0, name, bytes(256), b"", file_at[chain[0]] - group_at[name],
                                  872 if j + 1 < len(groups) else 0, len(chain), 0,
                                  sum(len(contents[k]) for k in chain), 0, directory, parent, 0o100755, 0)
    data += custom
    data += TRAILER.pack(MAGIC, 76, 1, 0, len(order), len(groups), trailer_at - directory_at,
                         sum(len(c) for c in contents.values()), groups_at - trailer_at, -len(custom), len(custom),
                         bytes(32))
    path = os.path.join(work, "built.bin")
    write(path, bytes(data))
    check(Archive(bytes(data)).trailer_at == trailer_at, "built: layout")

    targets = {b"one": "top/one.txt", b"two": "top/nested/two.txt", b"three": "top/three.txt",
               b"four": "top/nested/four.txt"}
    listing = run(tool, "list", path).stdout.decode().splitlines()
    expected = ["%s\t%s\t%d\t%s" % (g.decode(), k.decode(), len(contents[k]), targets[k])
                for k, g, _ in sorted(order, key=lambda o: (bucket(o[0]), [x[0] for x in order].index(o[0])))]
    check(listing == expected, "built: listing %r, expected %r" % (listing, expected))

    destination = os.path.join(work, "unpacked")
    run(tool, "extract", path, destination)
    for key, target in targets.items():
        target_path = os.path.join(destination, target)
        ok = os.path.isfile(target_path) and open(target_path, "rb").read() == contents[key]
        check(ok, "built: unpacked %s" % target)
    found = sorted(os.path.relpath(os.path.join(root, name), destination)
                   for root, _, names in os.walk(destination) for name in names)
    check(found == sorted(targets.values()), "built: nothing else unpacked, found %r" % found)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    tool = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="payload-golden-") as work:
        packed_archive(tool, work)
        edge_archives(tool, work)
        built_archive(tool, work)
    for failure in failures:
        print("FAIL:", failure)
    print("golden layout: %d problem(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

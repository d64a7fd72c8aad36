# Writes the C++ source of one language's catalogue table: every catalogue
# file of the manifest as a byte array, unchanged and uncompressed, then the
# table of {size, data, name} entries in manifest order, ending with a null
# entry. Run as: cmake -DMANIFEST=<file> -DOUTPUT=<file> -P embedcatalogues.cmake
# The manifest sets CATALOGUE_TABLE (the table's C++ name), CATALOGUE_FILES
# and CATALOGUE_NAMES (the entry names, one per file).
include(${MANIFEST})

set(hexPair "[0-9a-f][0-9a-f]")
string(REPEAT "${hexPair}" 16 hexLine)
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS CATALOGUE_FILES)
  list(GET CATALOGUE_NAMES ${index} name)
  file(READ "${file}" hex HEX)
  file(SIZE "${file}" size)
  string(REGEX REPLACE "(${hexLine})" "\\1\n    " hex "${hex}")
  string(REGEX REPLACE "(${hexPair})" "0x\\1," bytes "${hex}")
  # The trailing 0 keeps an array valid for an empty file; the size excludes it.
  string(APPEND arrays "// ${name}\nconst unsigned char catalogue${index}[] = {\n    ${bytes}0x00\n};\n\n")
  string(APPEND entries "    {${size}, catalogue${index}, \"${name}\"},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.new"
  "// Generated at build time from the translation catalogues; do not edit.\n"
  "#include \"qeltcatalogue.h\"\n\n"
  "namespace {\n\n${arrays}} // namespace\n\n"
  "extern const SQeltCatalogue ${CATALOGUE_TABLE}[] = {\n${entries}    {0, nullptr, nullptr},\n};\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")

# Writes the catalogue rows of the installed data files' checksums (module "BASE", file group
# "DATA"), which the start-up file check compares with the files of the data folder. Run with
# -DDATA_DIR=<data folder> -DFILES=<names in it, "|"-separated> -DOUT=<file.sql>. The digest is the
# program's: MD5 over its seed followed by the file's bytes. The files are binary, so the digest is
# taken of a joined copy on disk rather than of a CMake string (which ends at the first NUL byte).
set(seed "Zv2.Checksum.01")
get_filename_component(work "${OUT}" DIRECTORY)
set(seedFile "${work}/data_checksums.seed")
set(joined "${work}/data_checksums.tmp")
file(WRITE "${seedFile}" "${seed}")
string(REPLACE "|" ";" names "${FILES}")
set(rows "")
foreach(name ${names})
  if(NOT EXISTS "${DATA_DIR}/${name}")
    message(FATAL_ERROR "data checksums: ${DATA_DIR}/${name} is missing")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${seedFile}" "${DATA_DIR}/${name}"
                  OUTPUT_FILE "${joined}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "data checksums: cannot read ${DATA_DIR}/${name}")
  endif()
  file(MD5 "${joined}" digest)
  if(rows)
    string(APPEND rows ",\n")
  endif()
  string(APPEND rows "  ('BASE', 'DATA', 'data/${name}', '${digest}')")
endforeach()
file(REMOVE "${seedFile}" "${joined}")
set(text "-- Generated at build time from the installed data files; do not edit.\n")
if(rows)
  string(APPEND text "INSERT INTO checksums (mtype, filegroup, filename, checksum) VALUES\n${rows};\n")
endif()
file(WRITE ${OUT} "${text}")

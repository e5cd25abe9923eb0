# Run by `cmake --install`: writes the desktop entry with the launcher's full path, brings
# the desktop's MIME and application caches up to date for the prefix, and records the
# folders the install made.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(CAVE_LAUNCHER "${CMAKE_INSTALL_PREFIX}/bin/cave-editor")
# A desktop entry quotes its program's path; these characters would need escapes of their
# own in it.
if(CAVE_LAUNCHER MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "Cannot install under ${CMAKE_INSTALL_PREFIX}: the path of a desktop "
                      "entry's program may not hold \", `, $ or \\.")
endif()
# Quoted only when it must be: some openers of files take the path as it stands.
if(CAVE_LAUNCHER MATCHES "[ \t'><~|&;*?#()]")
  set(CAVE_EXEC "\"${CAVE_LAUNCHER}\"")
else()
  set(CAVE_EXEC "${CAVE_LAUNCHER}")
endif()
set(entry "${root}/share/applications/cave-editor.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${CAVE_DESKTOP_SOURCE}/cave-editor.desktop.in" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# A package build (DESTDIR) leaves the caches to the package's own triggers.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  if(update_mime)
    execute_process(COMMAND "${update_mime}" "${root}/share/mime" RESULT_VARIABLE failed)
    if(failed)
      message(WARNING "update-mime-database ${root}/share/mime failed")
    endif()
  endif()
  find_program(update_desktop update-desktop-database)
  if(update_desktop)
    execute_process(COMMAND "${update_desktop}" "${root}/share/applications"
                    RESULT_VARIABLE failed)
    if(failed)
      message(WARNING "update-desktop-database ${root}/share/applications failed")
    endif()
  endif()
endif()

# The folders this install made, added to those an earlier install into the same prefix
# made, relative to the prefix. A package build records none: its package manager knows.
if("$ENV{DESTDIR}" STREQUAL "")
  set(record "${root}/lib/cave-editor/.install-dirs")
  set(made "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" made)
  endif()
  foreach(dir IN LISTS CAVE_DIRS_MISSING)
    if(IS_DIRECTORY "${root}/${dir}")
      list(APPEND made "${dir}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES made)
  string(JOIN "\n" text ${made})
  file(WRITE "${record}" "${text}\n")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${record}")
endif()

# Run by `cmake --install` before anything is installed: notes which of the folders the
# install makes are not there yet. install_desktop_entry.cmake, run last, records those it
# made in lib/cave-editor/.install-dirs, so that `make uninstall` removes them again, and
# never a folder that was there before (~/.local/bin often is, and a login shell puts it on
# PATH only when it exists).
set(CAVE_INSTALL_ROOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(CAVE_INSTALL_DIRS
    . bin lib lib/cave-editor lib/cave-editor/gfx
    lib/cave-editor/Temporary lib/cave-editor/Output share share/applications share/icons
    share/icons/hicolor share/icons/hicolor/64x64 share/icons/hicolor/64x64/apps share/mime
    share/mime/packages share/metainfo share/man share/man/man1 share/bash-completion
    share/bash-completion/completions)
set(CAVE_DIRS_MISSING "")
foreach(dir IN LISTS CAVE_INSTALL_DIRS)
  if(NOT IS_DIRECTORY "${CAVE_INSTALL_ROOT}/${dir}")
    list(APPEND CAVE_DIRS_MISSING "${dir}")
  endif()
endforeach()

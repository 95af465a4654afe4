# SPDX-License-Identifier: GPL-3.0-or-later
# The program's Windows resources (its icon, and the version information Explorer shows) compiled
# into a target: the template assets/windows/vornak-blackjack.rc.in filled in with the project's
# version and the icon file ICON (drawn by assets/icongen).
function(vbj_windows_resource target icon)
  set(VBJ_WINDOWS_ICON ${icon})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/assets/windows/vornak-blackjack.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # The icon is drawn at build time; the resource is compiled again when it changes.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
endfunction()

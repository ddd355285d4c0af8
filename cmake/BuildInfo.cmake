# The generated header build_info.h: the version (set once, by project()), the application's
# desktop name, and where the installed data lies relative to the installed program.
include(GNUInstallDirs)
# The desktop entry, the AppStream component and the window all go by this name.
set(VELMOT_APP_ID io.github.velmot.velmot)
file(RELATIVE_PATH VELMOT_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/velmot)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in
               ${PROJECT_BINARY_DIR}/generated/build_info.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)

# Install rules. The build tree's program is called Velmot, as scripts and tests know it; the
# installed command is lower case, as Linux commands are.
install(PROGRAMS $<TARGET_FILE:velmot> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME velmot)
# The renamed copy is not a target's, so "cmake --install --strip" (and cpack) would leave its
# debugging information in; strip it as a target's file would be.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmot\")
    endif()")
endif()
add_subdirectory(data)

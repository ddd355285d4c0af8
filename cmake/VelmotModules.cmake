# A module is one folder of src/ and one library of plain C++, velmot_<name>, built from the
# sources its CMakeLists.txt names. Its Qt-side files form a second library, velmot_<name>_qt,
# built only with the window (VELMOT_WITH_QT); it links the plain library and Qt Widgets.
#
#   velmot_module(display
#     SOURCES derived.cpp frames.cpp ...      plain C++, no Qt
#     QT_SOURCES picture_box.cpp ...           the widgets
#     DEPENDS core                             plain modules it uses
#     QT_DEPENDS ...)                          Qt-side modules its widgets use
#
# A module without plain sources still gets velmot_<name> (an interface library), so that the
# ones above it can name it.
function(velmot_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;QT_SOURCES;DEPENDS;QT_DEPENDS")
  set(plain velmot_${name})
  if(arg_SOURCES)
    add_library(${plain} STATIC ${arg_SOURCES})
    set_target_properties(${plain} PROPERTIES AUTOMOC OFF)
    set(scope PUBLIC)
  else()
    add_library(${plain} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${plain} ${scope} ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS arg_DEPENDS)
    target_link_libraries(${plain} ${scope} velmot_${dep})
  endforeach()

  if(arg_QT_SOURCES AND VELMOT_WITH_QT)
    add_library(${plain}_qt STATIC ${arg_QT_SOURCES})
    target_link_libraries(${plain}_qt PUBLIC ${plain} Qt6::Widgets)
    foreach(dep IN LISTS arg_QT_DEPENDS)
      target_link_libraries(${plain}_qt PUBLIC velmot_${dep}_qt)
    endforeach()
  endif()
endfunction()

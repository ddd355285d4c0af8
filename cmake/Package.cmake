# Packages: cpack -G DEB (a Debian package installing under /usr) or cpack -G TGZ (the same
# layout in a folder to unpack anywhere).
set(CPACK_PACKAGE_NAME velmot)
set(CPACK_PACKAGE_VENDOR "Velmot developers")
set(CPACK_PACKAGE_CONTACT "Velmot developers <velmot@example.org>" CACHE STRING
    "Maintainer named by the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "numerical experiments on the motion of a material point")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmot solves the equations of motion of a material point step by step
and shows how the numerical solution behaves: an oscillator along one
coordinate, or an electron circling a proton in a plane. The user picks
the force laws, types the parameters and watches the RK4 or Euler
solution on a plane view and a strip chart, with the numbers in readout
boxes and a plain-text run log. An orbit calculator fills in a circular
hydrogen orbit from a spectral line. Written for students and teachers
of physics and of numerical methods.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMOT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The condensed face of the default font keeps the window compact; without it the layout grows
# until the captions fit, so the package recommends it rather than depending on it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-extra)
# The Python module is built for one Python (its extension's name says which) and hands out
# numpy arrays; its tables' to_pandas() and the notebooks want pandas and matplotlib.
if(VELMOT_BUILD_PYTHON)
  set(velmot_major ${Python3_VERSION_MAJOR})
  math(EXPR velmot_next "${Python3_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3 (>= ${velmot_major}.${Python3_VERSION_MINOR}), \
python3 (<< ${velmot_major}.${velmot_next}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-pandas, python3-matplotlib, jupyter-nbconvert")
endif()

# The Debian package installs under /usr; the archive holds the layout from its own root.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageGenerator.cmake)
include(CPack)

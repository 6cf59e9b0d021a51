# `make package`: a Debian package of what `cmake --install` puts into /usr, built by CPack as
# tessarin-zudi_VERSION_ARCH.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessarin-zudi)
set(CPACK_PACKAGE_VENDOR QVR)
set(CPACK_PACKAGE_CONTACT "QVR <support@qvr.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo mosaic maker")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.qvr.example/TessarinZudi/index.htm")
# The summary above is the first line of the package's description; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessarin Zudi rebuilds a picture from a library of small tile pictures: it
cuts the picture into a grid of cells, measures the colours of every cell and
every tile, and places the best-matching tiles, keeping copies of a tile apart.
Mosaics can be enhanced, saved as JPEG, PNG or BMP, printed as a poster and
kept as projects. Tile libraries are built from a folder of photos; the
default library, Food 1250, comes with the package.
.
The package holds the window program tessarin-zudi and the command-line tool
tzmosaic for batch work and scripts.")
# The library dependencies are found by dpkg-shlibdeps. Qt's platform plugins are loaded at run
# time, not linked, so the one package the window program cannot show a window without is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TZ_BUILD_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
include(CPack)

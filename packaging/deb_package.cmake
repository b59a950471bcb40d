# The Debian package that `make package` builds: velmo_<version>_amd64.deb, the install layout
# below /usr, its library dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmo developers <velmo@example.org>")
# The desktop entry is written for the install prefix, so the package is staged below DESTDIR
# with the prefix /usr, not installed into a prefix inside the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "skinned control toolbar for video, audio and 3D models
Velmo is a modular media viewer: a small, frameless silver toolbar that
stays on the desktop and drives separate viewer modules, a media player for
video and audio files (MIDI included) and a 3D viewer for model files.
Toolbar and modules talk through one shared text slot, the command mailbox,
whose protocol is documented in /usr/share/doc/velmo/protocol.md.")

# What the modules open at run time, which no linked library names: the SoundFont that MIDI
# files play through, and Qt's readers for the texture formats beyond those built into Qt.
set(module_packages "timgm6mb-soundfont | sf2-soundfont-gm")
if(TARGET ${velmo_3d_module})
  list(APPEND module_packages qt6-image-formats-plugins)
endif()
# The toolbar loads the sound server's client library itself, on the first volume word.
list(APPEND module_packages libpulse0)
list(JOIN module_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The system's own reasons (a file that cannot be read) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libc-l10n")

include(CPack)

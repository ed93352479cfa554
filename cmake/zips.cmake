# The zips, each named once: the Windows, DOS and web zips, each packed in
# the build tree of its platform (make windows, make dos, make webzip) by
# cmake/scripts/zip.cmake, from its files staged in package/ there: the
# Windows and DOS builds' programs with their texts from platforms/, the
# web zip's folder of the site. The Makefile, package/release and the zips'
# tests take them from here (`cmake -P cmake/scripts/list.cmake zips`).
#
# For each KIND of KITSORA_ZIPS: KITSORA_ZIP_KIND (its file's name),
# KITSORA_ZIP_FOLDER_KIND (the build tree it is packed in) and
# KITSORA_ZIP_TEXTS_KIND (its texts, below platforms/).
include_guard(GLOBAL)
cmake_policy(VERSION 3.25)
if(PROJECT_VERSION)
  set(version ${PROJECT_VERSION})
else()
  # As a script, the version comes from where the project declares it.
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt declared
    REGEX "^project\\(kitsora-simulator VERSION ")
  string(REGEX REPLACE ".* VERSION ([0-9.]+).*" "\\1" version "${declared}")
endif()
set(KITSORA_ZIPS windows dos web)
set(KITSORA_ZIP_windows kitsora-simulator-${version}-windows-x86_64.zip)
set(KITSORA_ZIP_FOLDER_windows build-windows)
set(KITSORA_ZIP_TEXTS_windows windows/README.TXT windows/PLAY.BAT windows/NOTICES.TXT)
set(KITSORA_ZIP_dos kitsora-simulator-${version}-dos.zip)
set(KITSORA_ZIP_FOLDER_dos build-dos)
set(KITSORA_ZIP_TEXTS_dos dos/README.TXT dos/PLAY.BAT)
# The web zip holds one folder, named as the zip is, less its .zip.
set(KITSORA_ZIP_web kitsora-simulator-${version}-web.zip)
set(KITSORA_ZIP_FOLDER_web build-web)
set(KITSORA_ZIP_TEXTS_web)

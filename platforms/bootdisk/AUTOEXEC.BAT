@ECHO OFF
REM Kitsora Simulator @PROJECT_VERSION@: the bootdisk starts the release named
REM below, and then the closing screen. Name another release in its place
REM (README.TXT lists them) to boot into that one.
@KITSORA_BOOT_FIRST@
@KITSORA_BOOT_FAREWELL@

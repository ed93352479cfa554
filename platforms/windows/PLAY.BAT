@ECHO OFF
REM Kitsora Simulator @PROJECT_VERSION@: PLAY plays @KITSORA_PLAY_FIRST@,
REM PLAY NAME the release of that name or of the program of that name
REM (README.TXT lists them), and then the bootdisk's closing screen.
CD /D "%~dp0"
@KITSORA_PLAY_CHOICES@
ECHO There is no release called %1. PLAY NAME plays the release NAME,
ECHO typed in capitals or in small letters, or the release whose program
ECHO is NAME, and PLAY alone plays @KITSORA_PLAY_FIRST@. The names are:
@KITSORA_PLAY_LIST@
GOTO END
@KITSORA_PLAY_RUNS@
:END

@ECHO OFF
REM Plays Kitsora Simulator Beta 1.4.2, then the closing screen, as the
REM bootdisk did. Another release: PLAY kitsora-simulator-b12 (or -b14,
REM -b11, -pa32-win, -pa31, -pa25, -pa21).
CD /D "%~dp0"
IF "%1"=="" kitsora-simulator
IF NOT "%1"=="" %1
farewell

@ECHO OFF
REM Plays Kitsora Simulator Beta 1.4.2, then the closing screen, as the
REM bootdisk did. Another release: PLAY KITB12 (or KITB14, KITB11, KITPA32,
REM KITPA31, KITPA25, KITPA21).
IF "%1"=="" KITSORA
IF NOT "%1"=="" %1
FAREWELL

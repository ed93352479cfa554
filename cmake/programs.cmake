# Every program that makes up the game: each release, from the fullest down
# to the earliest, and the bootdisk's farewell screen.
set(KITSORA_ALL_GAMES
    kitsora-simulator
    kitsora-simulator-b14
    kitsora-simulator-b12
    kitsora-simulator-b11
    kitsora-simulator-pa32
    kitsora-simulator-pa32-win
    kitsora-simulator-pa31
    kitsora-simulator-pa25
    kitsora-simulator-pa21)
set(KITSORA_ALL_PROGRAMS ${KITSORA_ALL_GAMES} farewell)

// The bootdisk booted in QEMU's PC (tests/bootdisk/boot): a whole winning
// play through its serial port and by its keyboard, the screens it leaves in
// video memory, and a program's call of a DOS service that the start-up
// does not provide; and on a second machine, Bochs with its own BIOS
// (tests/bootdisk/bochs). Skipped where QEMU, mtools, Bochs or the bootdisk
// are missing.
#include "tests/platform.hpp"
#include "tests/transcript.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace kitsora::test {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The 80 by 25 cells of a text screen that shows `text` from its top left
// corner, in grey on black, as the BIOS writes it: the rows that scrolled
// off the top are gone.
std::string screenof(std::string_view text) {
  std::vector<std::string> rows(1);
  for (const char c : text) {
    if (c == '\n') {
      rows.emplace_back();
    } else if (c != '\r') {
      rows.back() += c;
    }
  }
  while (rows.size() > 25) {
    rows.erase(rows.begin());
  }
  std::string cells;
  for (std::size_t row = 0; row < 25; ++row) {
    const std::string line = row < rows.size() ? rows[row] : "";
    for (std::size_t column = 0; column < 80; ++column) {
      cells += column < line.size() ? line[column] : ' ';
      cells += '\x07';
    }
  }
  return cells;
}

std::string cellof(const std::string& screen, std::size_t at) {
  std::string told = "'";
  told += screen[at];
  told += "' in colour ";
  told += std::to_string(static_cast<unsigned char>(screen[at + 1]));
  return told;
}

// The first cell where two screens differ, or nothing.
std::string firstdifference(const std::string& shown, const std::string& expected) {
  std::string told;
  if (shown.size() != expected.size()) {
    told += "the screen is ";
    told += std::to_string(shown.size());
    told += " bytes, not ";
    told += std::to_string(expected.size());
    return told;
  }
  for (std::size_t at = 0; at < shown.size(); at += 2) {
    if (shown.compare(at, 2, expected, at, 2) != 0) {
      told += "row ";
      told += std::to_string(at / 2 / 80);
      told += ", column ";
      told += std::to_string(at / 2 % 80);
      told += ": ";
      told += cellof(shown, at);
      told += ", not ";
      told += cellof(expected, at);
      return told;
    }
  }
  return told;
}

struct Boot {
  bool ended = false; // the machine halted for good (or waited for a key, where asked)
  std::string output; // what COM1 carried
  std::string screen; // the text screen's video memory at the end
  std::string log;    // what the boot said
  std::string status; // the return code of the program that ended last
};

struct Run {
  std::string serial = {};           // sent to COM1
  std::string keys = {};             // typed, a line at a time ('<' Backspace)
  std::string autoexec = {};         // AUTOEXEC.BAT of a copy of the disk, where given
  std::string until = {};            // "waiting": up to the first wait for a key
  std::vector<std::string> add = {}; // files put on that copy
};

// A word of a shell's command line, the paths here having no quote.
std::string shellword(const std::string& text) {
  std::string word = "'";
  word += text;
  word += '\'';
  return word;
}

void needs() {
  for (const char* tool : {"qemu-system-i386", "mcopy"}) {
    if (std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) != 0) {
      GTEST_SKIP() << tool << " is not installed (Debian packages qemu-system-x86, mtools)";
    }
  }
  if (access(KITSORA_BOOTDISK_IMAGE, R_OK) != 0) {
    GTEST_SKIP() << "the bootdisk is not built (make bootdisk)";
  }
}

Boot boot(const Run& run) {
  const std::string work = std::string(KITSORA_BOOTDISK_WORK) + "/" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  if (std::system(("rm -rf " + shellword(work) + " && mkdir -p " + shellword(work)).c_str()) != 0) {
    ADD_FAILURE() << "no folder " << work;
    return {};
  }
  std::string image = KITSORA_BOOTDISK_IMAGE;
  if (!run.autoexec.empty()) {
    image = work + "/disk.img";
    std::ofstream(work + "/AUTOEXEC.BAT", std::ios::binary) << run.autoexec;
    std::string copy = "cp " + shellword(KITSORA_BOOTDISK_IMAGE) + " " + shellword(image) +
                       " && mcopy -o -i " + shellword(image) + " " +
                       shellword(work + "/AUTOEXEC.BAT");
    for (const std::string& file : run.add) {
      copy += ' ';
      copy += shellword(file);
    }
    if (std::system((copy + " ::").c_str()) != 0) {
      ADD_FAILURE() << "the copy of the disk could not be made";
      return {};
    }
  }
  std::ofstream(work + "/serial", std::ios::binary) << run.serial;
  std::ofstream(work + "/keys", std::ios::binary) << run.keys;
  std::string command = "LIMIT=600 STATUS=" + shellword(work + "/status");
  if (!run.keys.empty()) {
    command += " KEYS=" + shellword(work + "/keys");
  }
  if (!run.until.empty()) {
    command += " UNTIL=" + run.until;
  }
  command += " " + shellword(KITSORA_BOOTDISK_BOOT) + " " + shellword(image) + " " +
             shellword(work + "/serial") + " " + shellword(work + "/output") + " " +
             shellword(work + "/screen") + " >" + shellword(work + "/log") + " 2>&1";
  Boot result;
  result.ended = std::system(command.c_str()) == 0;
  result.output = contents(work + "/output");
  result.screen = contents(work + "/screen");
  result.log = contents(work + "/log");
  result.status = contents(work + "/status");
  return result;
}

// Both levels won and the chapter's short branch, up to the end screen,
// after which the game ends of itself.
const std::string winningplay =
    "1\n" + times(4, "\n") + winfirst + winsecond + chapterkeys("1\n", 2, "1\n");

// The screen that the farewell leaves, as the DOS test of the clear expects
// it in DOSBox (tests/dos/cleared): the note alone on the top row.
const std::string notescreen =
    screenof("Note: This bootdisk is not intended to be used for system maintenance.\n");

TEST(Bootdisk, AWinningPlayThroughTheSerialPortEndsOnTheFarewellsNote) {
  needs();
  // What this machine's build writes for the same keys, as DOS writes it,
  // then the farewell, whose Enter waits on the port while the game plays.
  const Outcome reference = run("kitsora-simulator", winningplay);
  ASSERT_EQ(reference.status, 0);
  const Boot b = boot({.serial = winningplay + "\n"});
  ASSERT_TRUE(b.ended) << b.log;
  EXPECT_EQ(b.output, asdos(reference.output) + asdos(farewell));
  EXPECT_EQ(firstdifference(b.screen, notescreen), "");
  EXPECT_EQ(b.status, "0\n");
}

TEST(Bootdisk, AWinningPlayByKeysShowsTheSameAndEchoesOnTheScreenAlone) {
  needs();
  // A slip taken back with Backspace on the title's menu: 2, Backspace, 1;
  // and the farewell's Enter, an empty line.
  const std::string keys = "2<" + winningplay + "\n";
  const Boot typed = boot({.keys = keys});
  ASSERT_TRUE(typed.ended) << typed.log;
  const Boot sent = boot({.serial = winningplay + "\n"});
  EXPECT_EQ(typed.output, sent.output);
  EXPECT_EQ(firstdifference(typed.screen, notescreen), "");
}

TEST(Bootdisk, TheTitleScreenInVideoMemoryIsTheOneTheProgramWrites) {
  needs();
  const Boot b = boot({.until = "waiting"});
  ASSERT_TRUE(b.ended) << b.log;
  EXPECT_EQ(b.output, asdos(title()));
  EXPECT_EQ(firstdifference(b.screen, screenof(asdos(title()))), "");
  // The title's frame, its first row, at the top.
  EXPECT_EQ(b.screen.substr(0, 6), std::string(" \x07-\x07-\x07", 6));
}

TEST(Bootdisk, ACallThatIsNotProvidedIsNamedAndTheMachineHalts) {
  needs();
  const Boot b = boot({.serial = "\n",
                       .autoexec = "@ECHO OFF\r\nREM the fault first\r\nFAULT\r\nFAREWELL\r\n",
                       .add = {KITSORA_BOOTDISK_FAULT}});
  ASSERT_TRUE(b.ended) << b.log;
  EXPECT_EQ(b.output, "unsupported DOS call 21h AH=30h\r\n");
  EXPECT_EQ(firstdifference(b.screen, screenof("unsupported DOS call 21h AH=30h\r\n")), "");
}

TEST(Bootdisk, AnotherReleaseNamedInAutoexecBootsInstead) {
  needs();
  const Outcome reference = run("kitsora-simulator-b12", "3\n");
  const Boot b = boot({.serial = "3\n\n", .autoexec = "CLS\r\nKITB12.COM\r\nFAREWELL\r\n"});
  ASSERT_TRUE(b.ended) << b.log;
  EXPECT_EQ(b.output, asdos(reference.output) + asdos(farewell));
}

TEST(Bootdisk, OnBochsWithItsOwnBiosTheTitleComesAndAPlayEndsOnTheNote) {
  needs();
  if (std::system("command -v bochs >/dev/null") != 0 ||
      access("/usr/share/bochs/BIOS-bochs-latest", R_OK) != 0 ||
      access("/usr/share/vgabios/vgabios.bin", R_OK) != 0) {
    GTEST_SKIP() << "Bochs is not installed (Debian packages bochs, bochsbios, vgabios)";
  }
  const std::string work = std::string(KITSORA_BOOTDISK_WORK) + "/bochs";
  ASSERT_EQ(std::system(("mkdir -p " + shellword(work)).c_str()), 0);
  // The title's Exit, and the farewell's Enter.
  std::ofstream(work + "/serial", std::ios::binary) << "3\n\n";
  const std::string command =
      shellword(KITSORA_BOOTDISK_BOCHS) + " " + shellword(KITSORA_BOOTDISK_IMAGE) + " " +
      shellword(work + "/serial") + " " + shellword(work + "/output") +
      " 'Note: This bootdisk is not intended to be used for system maintenance.' >" +
      shellword(work + "/log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << contents(work + "/log");
  const Outcome reference = run("kitsora-simulator", "3\n");
  EXPECT_EQ(contents(work + "/output"), asdos(reference.output) + asdos(farewell));
  EXPECT_TRUE(contents(work + "/output").starts_with(asdos(title())));
}

} // namespace
} // namespace kitsora::test

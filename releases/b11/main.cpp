// Kitsora Simulator Beta 1.1: Beta 1.2's game behind a title menu that
// starts it from the story, the second level or the chapter.
#include "game/banner.hpp"
#include "game/stages.hpp"
#include "releases/betas.hpp"

using namespace kitsora;

int main() {
  Console con{beta11.version};
  Choice choice = 0;
  con.clearit();
  unboxedbanner(con);
  con.print(" \n");
  con.print(tagline);
  con.print(playgame);
  con.print(exitgame);
  con.print(" \n");
  con.print("3. Continue at Second Level \n");
  con.print("4. Continue at Third Level \n");
  con.version();
  con.readnumber(choice);
  switch (choice) {
  case 1: prelude(con, beta11); break;
  case 3:
    con.clearit();
    secondlevel(con, beta11);
    break;
  case 4:
    con.clearit();
    firstchapter(con, beta11);
    break;
  default: con.signoff(); break; // 2, Exit Game, and every other choice
  }
  return 0;
}

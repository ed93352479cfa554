/*
 * Checks a program's output against a list of pieces, some exact text and some known only by line
 * count and width. The operators and the two story methods build the list in order, and matches()
 * converts its text to the platform's form and hands it to a Matcher. That one walks pieces and
 * output together, backtracking where a story stretch could end in several places, and remembers
 * how far it got so that a failure can show where they part.
 */
#include "tests/expect.hpp"

#include "tests/platform.hpp"

#include <algorithm>

namespace kitsora::test {

Expected& Expected::operator<<(const std::string& text) {
  // Neighbouring texts merge into one piece, so a failure report shows them in one stretch.
  if (!pieces.empty() && pieces.back().count == 0) {
    pieces.back().text += text;
  } else {
    pieces.push_back({text, 0, 0});
  }
  return *this;
}

Expected& Expected::operator<<(const Expected& more) {
  for (const Piece& piece : more.pieces) {
    // Text goes through the other operator so that it can merge with the piece before it.
    if (piece.count == 0) {
      *this << piece.text;
    } else {
      pieces.push_back(piece);
    }
  }
  return *this;
}

Expected& Expected::lines(int count, std::size_t widest) {
  pieces.push_back({"", count, widest});
  return *this;
}

Expected& Expected::story(std::size_t widest) {
  pieces.push_back({"", -1, widest});
  return *this;
}

namespace {

// Shows text with its control characters spelled out.
std::string visible(const std::string& text, std::size_t from, std::size_t length) {
  std::string shown;
  for (std::size_t i = from; i < text.size() && i < from + length; ++i) {
    const char c = text[i];
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\x1b') {
      shown += "<ESC>";
    } else {
      shown += c;
    }
  }
  return shown;
}

// Holds references, so the output and the pieces must outlive it.
struct Matcher {
  const std::string& actual;
  const std::vector<Expected::Piece>& pieces;
  // Story lines end in CR LF on Windows and DOS.
  const bool crlf = test::crlf();
  std::size_t furthest = 0;
  std::size_t furthestpiece = 0;

  // The end of one story line starting at `pos`, or npos.
  std::size_t storyline(std::size_t pos, std::size_t widest) const {
    const std::size_t newline = actual.find('\n', pos);
    if (newline == std::string::npos) {
      return std::string::npos;
    }
    std::size_t end = newline;
    // An empty line on such a platform still needs its CR, and end is moved back so that the CR
    // does not count towards the width.
    if (crlf && (end == pos || actual[--end] != '\r')) {
      return std::string::npos;
    }
    // An escape character inside the line rules it out, so a story stretch cannot swallow a screen
    // control sequence.
    if (end - pos > widest || actual.find('\x1b', pos) < end) {
      return std::string::npos;
    }
    return newline + 1;
  }

  bool match(std::size_t piece, std::size_t pos) {
    // On a tie the later piece wins, so the report names the piece that failed and not the one
    // before it.
    if (pos >= furthest) {
      furthest = pos;
      furthestpiece = piece;
    }
    if (piece == pieces.size()) {
      return pos == actual.size();
    }
    const Expected::Piece& p = pieces[piece];
    if (p.count == 0) {
      return actual.compare(pos, p.text.size(), p.text) == 0 &&
             match(piece + 1, pos + p.text.size());
    }
    // An open stretch tries the rest after each line, shortest first. With a count of 5, the rest
    // is tried after the fifth line alone.
    for (int taken = 0; p.count < 0 || taken < p.count; ++taken) {
      pos = storyline(pos, p.widest);
      if (pos == std::string::npos) {
        return false;
      }
      if ((p.count < 0 || taken + 1 == p.count) && match(piece + 1, pos)) {
        return true;
      }
    }
    return false;
  }
};

} // namespace

testing::AssertionResult matches(const std::string& actual, const Expected& written) {
  Expected expected;
  for (const Expected::Piece& piece : written.pieces) {
    expected.pieces.push_back({onplatform(piece.text), piece.count, piece.widest});
  }
  Matcher matcher{actual, expected.pieces};
  if (matcher.match(0, 0)) {
    return testing::AssertionSuccess();
  }
  const std::size_t at = matcher.furthest;
  std::string wanted = matcher.furthestpiece < expected.pieces.size()
                           ? expected.pieces[matcher.furthestpiece].text
                           : std::string("(the end of the output)");
  if (matcher.furthestpiece < expected.pieces.size() &&
      expected.pieces[matcher.furthestpiece].count != 0) {
    wanted = "(story lines)";
  }
  // Point at the first byte that differs from the expected text.
  std::size_t differs = at;
  // The furthest position is where a piece began, so equal bytes are skipped to find the real
  // difference.
  while (differs < actual.size() && differs - at < wanted.size() &&
         actual[differs] == wanted[differs - at]) {
    ++differs;
  }
  return testing::AssertionFailure() << "output differs at byte " << differs << " of "
                                     << actual.size() << "\n--- expected from byte " << at << ":\n"
                                     << visible(wanted, 0, 600) << "\n--- got:\n"
                                     << visible(actual, at, 600);
}

} // namespace kitsora::test

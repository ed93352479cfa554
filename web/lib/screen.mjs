// The game's screen: 80 columns by 25 rows of text, as a terminal shows the
// bytes the programs write (the page shows it, page/text.mjs; the site's
// build draws the list's pictures with it).
//
// Every control character and escape sequence it understands, and what it
// does to the screen (s). A CSI sequence's numbers are `numbers` (0 where
// one is left out), and `n` its first, at least 1. Any other is read whole
// and shows nothing.
const understood = {
  // LF, VT, FF: the next row's start (a line end returns to the first
  // column too, as the page's programs expect).
  "\n": (s) => s.lineEnd(),
  "\v": (s) => s.lineEnd(),
  "\f": (s) => s.lineEnd(),
  // CR: the row's start.
  "\r": (s) => (s.col = 0),
  // BS: a column back, from a full row's end (col 80) its last column's.
  "\b": (s) => (s.col = Math.max(0, Math.min(s.col, columns - 1) - 1)),
  // HT: the next tab stop, every 8 columns, the last column the last.
  "\t": (s) => {
    if (s.col < columns) s.col = Math.min(columns - 1, (Math.floor(s.col / 8) + 1) * 8);
  },
  // ESC c (RIS): blank, the cursor at the top left.
  "\x1bc": (s) => s.blank(),
  // CSI row;column H or f (CUP, HVP): the cursor there, 1;1 the top left.
  "\x1b[H": (s, numbers) => s.moveTo(numbers[0], numbers[1] ?? 0),
  "\x1b[f": (s, numbers) => s.moveTo(numbers[0], numbers[1] ?? 0),
  // CSI n A, B, C, D (CUU, CUD, CUF, CUB): n rows up, down, columns right,
  // left.
  "\x1b[A": (s, numbers, n) => s.toRow(Math.max(0, s.row - n)),
  "\x1b[B": (s, numbers, n) => s.toRow(Math.min(lines - 1, s.row + n)),
  "\x1b[C": (s, numbers, n) => (s.col = Math.min(columns - 1, s.lastCol() + n)),
  "\x1b[D": (s, numbers, n) => (s.col = Math.max(0, s.lastCol() - n)),
  // CSI n G (CHA), CSI n d (VPA): to column n, to row n.
  "\x1b[G": (s, numbers, n) => (s.col = Math.min(columns, n) - 1),
  "\x1b[d": (s, numbers, n) => s.toRow(Math.min(lines, n) - 1),
  // CSI J (ED): erases from the cursor to the end (0), from the start to
  // the cursor (1), or all (2).
  "\x1b[J": (s, [how]) => {
    if (how === 0) s.erase(s.row, s.col, columns, s.row + 1, lines);
    else if (how === 1) s.erase(s.row, 0, s.col + 1, 0, s.row);
    else if (how === 2) s.erase(s.row, 0, 0, 0, lines);
  },
  // CSI K (EL): the same, in the cursor's row.
  "\x1b[K": (s, [how]) => {
    if (how === 0) s.erase(s.row, s.col, columns);
    else if (how === 1) s.erase(s.row, 0, s.col + 1);
    else if (how === 2) s.erase(s.row, 0, columns);
  },
};

export const columns = 80;
const lines = 25;

// The one reader of control characters and escape sequences, for the screen
// and the programs' text (consoletext.mjs), a sequence possibly in pieces
// across reads. It tells `to`, in order:
//   to.print(run)         a run of characters to show
//   to.act(key, params)   a control character (the key), or an escape: ESC
//                         and its final character, or for a CSI sequence
//                         ESC [ and its final, with its parameters
// A control within a sequence acts at once, as on a terminal. ESC [ starts
// a CSI sequence, ESC ] a string up to BEL or ESC \ (a window title, shown
// nowhere), any other ESC ends at its first character past ' ' to '/'.
export class Parser {
  constructor() {
    this.reset();
  }

  reset() {
    this.state = "text";
    this.params = "";
  }

  read(text, to) {
    for (let i = 0; i < text.length;) {
      if (this.state === "text") {
        plainRun.lastIndex = i;
        const run = plainRun.exec(text);
        if (run !== null) {
          to.print(run[0]);
          i += run[0].length;
          continue;
        }
      }
      const char = text[i++];
      if (char < " " && char !== "\x1b" && this.state !== "osc") to.act(char, "");
      else if (this.state === "text") {
        if (char === "\x1b") this.state = "escape";
        else to.act(char, "");
      } else if (this.state === "escape") {
        if (char === "[") {
          this.state = "csi";
          this.params = "";
        } else if (char === "]") this.state = "osc";
        else if (char < " " || char > "/") {
          this.state = "text";
          to.act("\x1b" + char, "");
        }
      } else if (this.state === "csi") {
        if (char === "\x1b") this.state = "escape";
        else if (char >= " " && char <= "?") this.params += char;
        else {
          this.state = "text";
          if (char >= "@" && char <= "~") to.act("\x1b[" + char, this.params);
        }
      } else if (char === "\x07") this.state = "text";
      else if (char === "\x1b") this.state = "escape";
    }
  }
}

// Characters to show: neither control characters, DEL nor ESC.
const plainRun = /[^\x00-\x1f\x7f]+/y;

const blankRow = () => Array(columns).fill(" ");

// The screen itself. The programs write UTF-8 text with LF line ends and
// clear it with ESC[H ESC[2J; the page echoes a typed line with its
// characters, "\b \b" and CR LF. A line of exactly 80 columns leaves the
// cursor past the last column, as a terminal does, so that its LF starts
// the very next row; a longer one goes on on the next row, and a write
// below the 25th row moves the whole screen up.
export class ScreenModel {
  constructor() {
    this.parser = new Parser();
    this.reset();
  }

  // A fresh screen: blank, the cursor at the top left.
  reset() {
    this.decoder = new TextDecoder();
    this.parser.reset();
    this.blank();
  }

  blank() {
    this.cells = Array.from({ length: lines }, blankRow);
    this.row = 0;
    // 0 to 80: at 80 the last column has been written and the next
    // character goes to the start of the next row.
    this.col = 0;
  }

  // Takes bytes (UTF-8, a character possibly split across writes) or text.
  write(data) {
    const text = typeof data === "string" ? data : this.decoder.decode(data, { stream: true });
    this.parser.read(text, this);
  }

  // The 25 rows, each 80 characters.
  rows() {
    return this.cells.map((row) => row.join(""));
  }

  // Where the next character goes; col is 80 after a row's last column was
  // written.
  cursor() {
    return { row: this.row, col: this.col };
  }

  // What the parser reads: characters to show, and what they do.
  print(run) {
    for (const char of run) {
      if (this.col === columns) {
        this.col = 0;
        this.down();
      }
      this.cells[this.row][this.col++] = char;
    }
  }

  act(key, params) {
    const action = understood[key];
    if (action === undefined || /[^0-9;]/.test(params)) return;
    const numbers = params.split(";").map((n) => Number(n) || 0);
    action(this, numbers, Math.max(1, numbers[0]));
  }

  // What the actions do.
  lineEnd() {
    this.col = 0;
    this.down();
  }

  // One row down, the screen moving up under the last row.
  down() {
    if (this.row < lines - 1) {
      this.row++;
    } else {
      this.cells.shift();
      this.cells.push(blankRow());
    }
  }

  // The cursor's column, a full row's end taken as its last column.
  lastCol() {
    return Math.min(this.col, columns - 1);
  }

  moveTo(row, col) {
    this.row = Math.min(lines, Math.max(1, row)) - 1;
    this.col = Math.min(columns, Math.max(1, col)) - 1;
  }

  toRow(row) {
    this.row = row;
    this.col = this.lastCol();
  }

  // Blanks the cells of `row` from `from` to before `to`, and the whole rows
  // from `first` to before `end`.
  erase(row, from, to, first = 0, end = 0) {
    this.cells[row].fill(" ", from, to);
    for (let other = first; other < end; other++) this.cells[other].fill(" ");
  }
}

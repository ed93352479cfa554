// The game's screen in the page: 80 columns by 25 rows of real text, showing
// what a terminal shows for the bytes the programs write. The programs write
// UTF-8 text with LF line ends and clear the screen with ESC[H ESC[2J; the
// page echoes the line being typed with the characters themselves, "\b \b"
// and CR LF. A line of exactly 80 columns leaves the cursor waiting past the
// last column, as a terminal does, so that its LF starts the very next row;
// a longer line goes on on the next row, and a write below the 25th row
// moves the whole screen up.
//
// ScreenModel is the screen itself, with no page around it, and runs in
// node. Screen shows a ScreenModel in a <pre> of plain text: the browser's
// own selection, copy, find, zoom and screen readers all work on it.

export const columns = 80;
export const lines = 25;

const blankRow = () => Array(columns).fill(" ");

export class ScreenModel {
  constructor() {
    this.reset();
  }

  // A fresh screen: blank, the cursor at the top left.
  reset() {
    this.decoder = new TextDecoder();
    // An escape sequence may come in pieces, across writes.
    this.state = "text";
    this.params = "";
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
    for (const char of text) this.take(char);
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

  take(char) {
    if (char < " " && char !== "\x1b" && this.state !== "osc") {
      this.move(char);
      return;
    }
    if (this.state === "escape") {
      // ESC [ begins a CSI sequence, ESC ] a string up to BEL or ESC \, ESC c
      // resets; the rest (a character set, a keypad mode) show nothing.
      if (char === "[") {
        this.state = "csi";
        this.params = "";
      } else if (char === "]") {
        this.state = "osc";
      } else if (char >= " " && char <= "/") {
        this.state = "escape";
      } else {
        this.state = "text";
        if (char === "c") this.blank();
      }
      return;
    }
    if (this.state === "csi") {
      if (char === "\x1b") this.state = "escape";
      else if (char >= " " && char <= "?") this.params += char;
      else {
        this.state = "text";
        if (char >= "@" && char <= "~") this.control(this.params, char);
      }
      return;
    }
    if (this.state === "osc") {
      // A window title or the like, which the screen does not show.
      if (char === "\x07") this.state = "text";
      else if (char === "\x1b") this.state = "escape";
      return;
    }
    if (char === "\x1b") {
      this.state = "escape";
      return;
    }
    if (char === "\x7f") return;
    if (this.col === columns) {
      this.col = 0;
      this.down();
    }
    this.cells[this.row][this.col++] = char;
  }

  // The control characters that move the cursor; the others (BEL among
  // them) show nothing.
  move(char) {
    switch (char) {
      case "\n":
      case "\v":
      case "\f":
        // Every line end returns to the first column too, as the page's
        // programs expect of their screen.
        this.col = 0;
        this.down();
        return;
      case "\r":
        this.col = 0;
        return;
      case "\b":
        this.col = Math.min(this.col, columns - 1);
        if (this.col > 0) this.col--;
        return;
      case "\t":
        if (this.col < columns) this.col = Math.min(columns - 1, (Math.floor(this.col / 8) + 1) * 8);
        return;
    }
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

  erase(row, from, to) {
    this.cells[row].fill(" ", from, to);
  }

  // The CSI sequences of a plain terminal that move the cursor and erase;
  // any other (colours, modes) changes nothing that the screen shows.
  control(params, final) {
    if (/[^0-9;]/.test(params)) return;
    const numbers = params.split(";").map((n) => Number(n) || 0);
    const n = Math.max(1, numbers[0]);
    const last = Math.min(this.col, columns - 1);
    switch (final) {
      case "H":
      case "f":
        this.row = Math.min(lines, Math.max(1, numbers[0])) - 1;
        this.col = Math.min(columns, Math.max(1, numbers[1] ?? 0)) - 1;
        return;
      case "A":
        this.row = Math.max(0, this.row - n);
        this.col = last;
        return;
      case "B":
        this.row = Math.min(lines - 1, this.row + n);
        this.col = last;
        return;
      case "C":
        this.col = Math.min(columns - 1, last + n);
        return;
      case "D":
        this.col = Math.max(0, last - n);
        return;
      case "G":
        this.col = Math.min(columns, n) - 1;
        return;
      case "d":
        this.row = Math.min(lines, n) - 1;
        this.col = last;
        return;
      case "J":
        if (numbers[0] === 0) {
          this.erase(this.row, this.col, columns);
          for (let row = this.row + 1; row < lines; row++) this.erase(row, 0, columns);
        } else if (numbers[0] === 1) {
          for (let row = 0; row < this.row; row++) this.erase(row, 0, columns);
          this.erase(this.row, 0, this.col + 1);
        } else if (numbers[0] === 2) {
          for (let row = 0; row < lines; row++) this.erase(row, 0, columns);
        }
        return;
      case "K":
        if (numbers[0] === 0) this.erase(this.row, this.col, columns);
        else if (numbers[0] === 1) this.erase(this.row, 0, this.col + 1);
        else if (numbers[0] === 2) this.erase(this.row, 0, columns);
        return;
    }
  }
}

// What a key gives the game, as a terminal sends it: Enter as CR, Backspace
// as DEL, Ctrl+D as the end of the input, a character as itself. Tab, the
// arrows and the browser's own shortcuts (Ctrl+C copies) are left to the
// page.
function keyData(event) {
  if (event.isComposing || event.altKey || event.metaKey) return null;
  if (event.ctrlKey) return event.key.toLowerCase() === "d" ? "\x04" : null;
  if (event.key === "Enter") return "\r";
  if (event.key === "Backspace") return "\x7f";
  return [...event.key].length === 1 ? event.key : null;
}

// The screen in the page: `element` (a <pre>) holds the rows as one text,
// each row without its trailing blanks and the rows joined by line ends, so
// that what is copied, found and read is only what the programs wrote. The
// text starts at the screen's corner whatever it says, and the cursor is a
// box over its cell, moved by a transform and showing the character under
// it as generated content: no text moves when the cursor or the text
// changes, and the browser sees no layout shift. The text is drawn at most
// once a frame, however many writes come in it. Keys typed while it has the
// focus go to `onInput`.
export class Screen {
  constructor(element, { onInput = () => {}, label = "Game screen: type a number and press Enter" } = {}) {
    this.model = new ScreenModel();
    this.element = element;
    this.onInput = onInput;
    this.frame = 0;
    element.classList.add("screen");
    element.tabIndex = 0;
    element.setAttribute("role", "textbox");
    element.setAttribute("aria-multiline", "true");
    element.setAttribute("aria-label", label);
    this.text = document.createTextNode("");
    this.mark = document.createElement("span");
    this.mark.className = "cursor";
    // Only a picture of the character the row's own text holds.
    this.mark.setAttribute("aria-hidden", "true");
    element.replaceChildren(this.text, this.mark);
    element.addEventListener("keydown", (event) => {
      const data = keyData(event);
      if (data === null) return;
      event.preventDefault();
      this.onInput(data);
    });
    element.addEventListener("paste", (event) => {
      const text = event.clipboardData?.getData("text/plain") ?? "";
      event.preventDefault();
      if (text !== "") this.onInput(text.replace(/\r?\n/g, "\r"));
    });
    this.draw();
  }

  write(data) {
    this.model.write(data);
    if (this.frame === 0) {
      this.frame = requestAnimationFrame(() => {
        this.frame = 0;
        this.draw();
      });
    }
  }

  reset() {
    this.model.reset();
    this.draw();
  }

  rows() {
    return this.model.rows();
  }

  focus() {
    this.element.focus();
  }

  blur() {
    this.element.blur();
  }

  draw() {
    const { cells } = this.model;
    const { row, col } = this.model.cursor();
    const at = Math.min(col, columns - 1);
    const text = cells.map((cellsOfRow) => cellsOfRow.join("").replace(/ +$/, "")).join("\n");
    if (this.text.data !== text) this.text.data = text;
    const under = cells[row][at] === " " ? "" : cells[row][at];
    if (this.mark.dataset.char !== under) this.mark.dataset.char = under;
    this.mark.style.setProperty("--row", String(row));
    this.mark.style.setProperty("--col", String(at));
  }
}

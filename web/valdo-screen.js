// The game's screen on a canvas, and the keys of the PC keyboard from DOM key events: shared by
// the browser edition's page and the page that joins a game hosted over the network, so both
// show the same colours, box and block shapes, blinking and cursor.
'use strict';

(function (global) {
  const ROWS = 25;
  const COLS = 80;
  // One cell on the canvas, in canvas pixels; the page scales the canvas to fit.
  const CW = 12;
  const CH = 24;
  const PALETTE = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  const FONT = `${CH - 6}px "DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace`;

  // The lines of a box-drawing character: the arm going up, down, left and right, each 0
  // (none), 1 (single) or 2 (double).
  const BOX = {
    0xb3: '1100', 0xb4: '1110', 0xb5: '1120', 0xb6: '2210', 0xb7: '0210', 0xb8: '0120',
    0xb9: '2220', 0xba: '2200', 0xbb: '0220', 0xbc: '2020', 0xbd: '2010', 0xbe: '1020',
    0xbf: '0110', 0xc0: '1001', 0xc1: '1011', 0xc2: '0111', 0xc3: '1101', 0xc4: '0011',
    0xc5: '1111', 0xc6: '1102', 0xc7: '2201', 0xc8: '2002', 0xc9: '0202', 0xca: '2022',
    0xcb: '0222', 0xcc: '2202', 0xcd: '0022', 0xce: '2222', 0xcf: '1022', 0xd0: '2011',
    0xd1: '0122', 0xd2: '0211', 0xd3: '2001', 0xd4: '1002', 0xd5: '0102', 0xd6: '0201',
    0xd7: '2211', 0xd8: '1122', 0xd9: '1010', 0xda: '0101',
  };
  const T = 2;  // line width
  const G = 3;  // half the distance between the two lines of a double line

  // ---- Keys, in the PC model: one code-page-437 byte, or a NUL and the scan code.
  const FKEYS = { F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68 };
  const MOVES = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
    PageDown: 81, Insert: 82, Delete: 83,
  };

  // The screen on `canvas`. Its cells (character, attribute, ...) are the page's to fill; it
  // draws what changed at draw(), and blinks on its own once a code-page-437 table is set.
  function create(canvas) {
    const ctx = canvas.getContext('2d', { alpha: false });
    // On a screen of more pixels to the point the canvas has as many more, so text stays sharp.
    const scale = Math.max(1, Math.round(global.devicePixelRatio || 1));
    canvas.width = COLS * CW * scale;
    canvas.height = ROWS * CH * scale;
    ctx.scale(scale, scale);

    const screen = {
      ROWS, COLS,
      cells: new Uint8Array(ROWS * COLS * 2),
      cursor: { row: 1, col: 1, visible: false },
      blinkMode: true,
      colorMode: true,
      unicode: null,      // code page 437 -> Unicode
      fromUnicode: null,  // Unicode -> code page 437
    };
    const drawn = new Int32Array(ROWS * COLS).fill(-1);  // what each cell shows (-1: unknown)
    let blinkOn = true;   // the phase of blinking text
    let cursorOn = true;  // the phase of the cursor

    // Draws a box-drawing character as lines that meet their neighbours at the cell's edges.
    // A double arm is a broad band with its middle taken out again, so that corners and
    // junctions of double lines come out right without a case for each character.
    function drawBox(x, y, arms, fg, bg) {
      const cx = x + CW / 2;
      const cy = y + CH / 2;
      const [up, down, left, right] = arms;
      const vertical = Math.max(up, down);
      const horizontal = Math.max(left, right);
      const strokes = [];
      const erase = [];
      // One arm from the edge to the centre, reaching past it by `reach`.
      const arm = (dir, width, reach, list) => {
        const w = width / 2;
        if (dir === 0) list.push([cx - w, y, 2 * w, CH / 2 + reach]);
        if (dir === 1) list.push([cx - w, cy - reach, 2 * w, CH / 2 + reach]);
        if (dir === 2) list.push([x, cy - w, CW / 2 + reach, 2 * w]);
        if (dir === 3) list.push([cx - reach, cy - w, CW / 2 + reach, 2 * w]);
      };
      arms.forEach((kind, dir) => {
        if (kind === 0) return;
        const across = dir < 2 ? horizontal : vertical;
        const opposite = arms[dir ^ 1];
        const reach = across === 2 ? G + T / 2 : T / 2;
        if (kind === 1) {
          arm(dir, T, reach, strokes);
          return;
        }
        arm(dir, 2 * G + T, reach, strokes);
        let cut;
        if (across === 2) cut = G - T / 2;
        else if (across === 1 && opposite !== 2) cut = -T / 2;
        else cut = 0;
        arm(dir, 2 * G - T, cut, erase);
      });
      ctx.fillStyle = fg;
      for (const r of strokes) ctx.fillRect(...r);
      ctx.fillStyle = bg;
      for (const r of erase) ctx.fillRect(...r);
    }

    // Block and shade characters as shapes; anything else is left to the font.
    function drawShape(code, x, y, fg, bg) {
      const arms = BOX[code];
      if (arms) {
        drawBox(x, y, [...arms].map(Number), fg, bg);
        return true;
      }
      ctx.fillStyle = fg;
      switch (code) {
        case 0xdb: ctx.fillRect(x, y, CW, CH); return true;
        case 0xdc: ctx.fillRect(x, y + CH / 2, CW, CH / 2); return true;
        case 0xdd: ctx.fillRect(x, y, CW / 2, CH); return true;
        case 0xde: ctx.fillRect(x + CW / 2, y, CW / 2, CH); return true;
        case 0xdf: ctx.fillRect(x, y, CW, CH / 2); return true;
        case 0xfe: ctx.fillRect(x + CW / 4, y + CH * 0.35, CW / 2, CH * 0.3); return true;
        case 0xb0: case 0xb1: case 0xb2: {
          // Shades as the PC drew them: a dot pattern, one in four, two in four, three in four.
          const level = code - 0xaf;
          for (let py = 0; py < CH; py += 2) {
            for (let px = 0; px < CW; px += 2) {
              const k = ((py / 2) % 2) * 2 + ((px / 2) % 2);
              if ([[0], [0, 3], [0, 1, 3]][level - 1].includes(k)) ctx.fillRect(x + px, y + py, 2, 2);
            }
          }
          return true;
        }
        default:
          return false;
      }
    }

    // The colours a cell shows, as the colour adapter or the monochrome adapter showed them.
    function lookOf(attr) {
      let fg = attr & 15;
      let bg = (attr >> 4) & 7;
      let blink = false;
      if (attr & 0x80) {
        if (screen.blinkMode) blink = true;
        else bg += 8;
      }
      if (screen.colorMode) {
        return { fg: PALETTE[fg], bg: PALETTE[bg], blink, underline: false, hidden: fg === bg };
      }
      // Monochrome: black on black is unseen, black on grey is reverse video, foreground 1 is
      // underlined, and the bright half is bright.
      const dimFg = fg & 7;
      const dimBg = bg & 7;
      const bright = fg >= 8 ? '#ffffff' : '#aaaaaa';
      if (dimFg === 0 && dimBg === 7) return { fg: '#000000', bg: '#aaaaaa', blink, underline: false, hidden: false };
      return { fg: bright, bg: '#000000', blink, underline: dimFg === 1, hidden: dimFg === 0 && dimBg === 0 };
    }

    function drawCell(i) {
      const { cells, cursor } = screen;
      const code = cells[2 * i];
      const attr = cells[2 * i + 1];
      const row = Math.floor(i / COLS);
      const col = i % COLS;
      const atCursor = cursor.visible && cursor.row === row + 1 && cursor.col === col + 1;
      const look = lookOf(attr);
      const showGlyph = !look.hidden && !(look.blink && !blinkOn);
      const showCursor = atCursor && cursorOn;
      const key = (code << 8 | attr) * 4 + (showGlyph ? 2 : 0) + (showCursor ? 1 : 0)
          + (screen.colorMode ? 0 : 1 << 20) + (screen.blinkMode ? 1 << 21 : 0);
      if (drawn[i] === key) return;
      drawn[i] = key;
      const x = col * CW;
      const y = row * CH;
      ctx.fillStyle = look.bg;
      ctx.fillRect(x, y, CW, CH);
      if (showGlyph && code !== 0x20 && code !== 0 && code !== 0xff) {
        if (!drawShape(code, x, y, look.fg, look.bg)) {
          ctx.fillStyle = look.fg;
          ctx.fillText(String.fromCodePoint(screen.unicode[code]), x + CW / 2, y + CH * 0.5);
        }
      }
      if (showGlyph && look.underline) {
        ctx.fillStyle = look.fg;
        ctx.fillRect(x, y + CH - 3, CW, 2);
      }
      if (showCursor) {
        // The PC's cursor: the bottom lines of the cell in the colour of its text.
        ctx.fillStyle = look.hidden ? '#aaaaaa' : look.fg;
        ctx.fillRect(x, y + CH - 4, CW, 3);
      }
    }

    // Draws every cell that changed since it was last drawn.
    screen.draw = function () {
      if (!screen.unicode) return;
      ctx.font = FONT;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      for (let i = 0; i < ROWS * COLS; ++i) drawCell(i);
    };

    // The code-page-437 table: codes 0..255 to Unicode code points.
    screen.setUnicode = function (table) {
      screen.unicode = table;
      screen.fromUnicode = new Map();
      for (let code = 255; code >= 32; --code) screen.fromUnicode.set(table[code], code);
    };

    // One row as text, for tests and for screen readers.
    screen.rowText = function (row) {
      let out = '';
      for (let col = 0; col < COLS; ++col) {
        out += String.fromCodePoint(screen.unicode[screen.cells[2 * ((row - 1) * COLS + col)]]);
      }
      return out;
    };

    // The key the game is given for a key event, or null when the game has no use for it (the
    // browser keeps those).
    screen.keyOf = function (e) {
      if (e.altKey && !e.ctrlKey) {
        // Alt+1..Alt+0 are F1..F10 and Alt+O is Ctrl+F1, by the key's place on the keyboard.
        const digit = /^Digit([0-9])$/.exec(e.code);
        if (digit) return [0, 58 + (digit[1] === '0' ? 10 : Number(digit[1]))];
        if (e.code === 'KeyO') return [0, 94];
      }
      if (e.code in FKEYS || e.key in FKEYS) {
        const base = FKEYS[e.code] || FKEYS[e.key];
        if (e.ctrlKey && base === 59) return [0, 94];
        if (e.ctrlKey) return [0, base + 35];
        if (e.shiftKey) return [0, base + 25];
        if (e.altKey) return [0, base + 45];
        return [0, base];
      }
      if (e.key in MOVES) return [0, MOVES[e.key]];
      if (e.key === 'Enter') return [13];
      if (e.key === 'Escape') return [27];
      if (e.key === 'Backspace') return [8];
      if (e.key === 'Tab') return e.shiftKey ? [0, 15] : [9];
      // AltGr (reported as Ctrl+Alt on some systems) types characters of its own.
      const altGr = e.getModifierState && e.getModifierState('AltGraph');
      if (!altGr && (e.ctrlKey || e.metaKey || e.altKey)) return null;
      if ([...e.key].length === 1 && screen.fromUnicode) {
        const code = screen.fromUnicode.get(e.key.codePointAt(0));
        if (code !== undefined && code >= 32) return [code];
      }
      return null;
    };

    // The entry of the menu line under a click ("3-Roll" is F3), or 0.
    screen.menuEntryAt = function (e) {
      const r = canvas.getBoundingClientRect();
      const col = Math.floor((e.clientX - r.left) / r.width * COLS);
      const row = Math.floor((e.clientY - r.top) / r.height * ROWS);
      if (row !== ROWS - 1 || !screen.unicode) return 0;
      let entry = 0;
      for (const m of screen.rowText(ROWS).matchAll(/(\d+)-/g)) {
        if (m.index <= col) entry = Number(m[1]);
      }
      return entry >= 1 && entry <= 10 ? entry : 0;
    };

    // Blinking text and the cursor, at the PC's pace.
    let phase = 0;
    setInterval(() => {
      phase = (phase + 1) % 4;
      cursorOn = phase % 2 === 0;
      blinkOn = phase < 2;
      screen.draw();
    }, 133);

    return screen;
  }

  global.ValdoScreen = { create, ROWS, COLS };
})(typeof window !== 'undefined' ? window : globalThis);

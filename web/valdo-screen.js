// The game's screen on a canvas, and the PC keyboard's keys from the page's key events: one
// module for the browser edition's page and for the page that joins a game hosted over the
// network, so that both show the same colours, box and block shapes, blinking and cursor.
'use strict';

(function (global) {
  const ROWS = 25;
  const COLS = 80;
  const PALETTE = [
    '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
    '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
  ];
  const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';
  const PAGE_COLOUR = '#1c1c1c';

  // The screen on `canvas`: the cells as the game's display holds them (a code-page-437
  // character and an attribute byte each), drawn where they changed. `options.stage` is the
  // element whose room the canvas fills with whole cells (none: the page's CSS sizes it).
  function create(canvas, options = {}) {
    const ctx = canvas.getContext('2d', { alpha: false });

    // ---- The canvas's size. The cells are the largest whole number of device pixels that fits
    // the room the page leaves for the screen, twice as high as wide, and the canvas is made that
    // size; its backing store has exactly the device pixels the canvas covers, whatever the zoom
    // and the screen's pixels to the point, and follows them as they change (a zoom, a window
    // moved to another screen, a phone turned). So every line of text and of the boxes falls on
    // whole pixels and nothing is stretched.
    let CW = 12;   // one cell, in device pixels
    let CH = 24;
    let OX = 0;    // where the cells start on the canvas
    let OY = 0;
    let T = 2;     // the width of a box line
    let G = 3;     // half the distance between the two lines of a double line
    let DOT = 2;   // one dot of a shade
    const stage = options.stage || null;
    // The cell's width in device pixels for a room of width x height device pixels.
    const cellFor = (width, height) => Math.max(1, Math.floor(Math.min(width / COLS, height / (2 * ROWS))));
    // Gives the canvas the CSS size of whole cells in the room of the stage around it.
    function fit() {
      if (!stage) return;
      const r = stage.getBoundingClientRect();
      const dpr = window.devicePixelRatio || 1;
      if (!(r.width > 0 && r.height > 0)) return;
      const cell = cellFor(Math.floor(r.width * dpr), Math.floor(r.height * dpr));
      canvas.style.width = `${(COLS * cell) / dpr}px`;
      canvas.style.height = `${(2 * ROWS * cell) / dpr}px`;
    }
    function layOut(width, height) {
      width = Math.max(COLS, Math.round(width));
      height = Math.max(2 * ROWS, Math.round(height));
      if (width === canvas.width && height === canvas.height) return;
      canvas.width = width;
      canvas.height = height;
      // The edges of a box of fractional CSS pixels may be snapped a device pixel inwards.
      CW = cellFor(width + 1, height + 1);
      CH = 2 * CW;
      OX = Math.max(0, Math.floor((width - COLS * CW) / 2));
      OY = 0;
      T = Math.max(1, Math.round(CW / 6));
      G = Math.max(T, Math.round(CW / 4));
      DOT = Math.max(1, Math.round(CW / 6));
      ctx.fillStyle = PAGE_COLOUR;
      ctx.fillRect(0, 0, width, height);
      drawn.fill(-1);
      if (unicode) drawAll();
    }
    // The device pixels of the canvas: its size in CSS pixels times the pixels to the point, or
    // the browser's exact count where it gives one (which knows how the edges were snapped to
    // pixels) and it agrees to the pixel; a browser emulating another screen may report its own
    // screen's count instead.
    function measured(entry) {
      const r = canvas.getBoundingClientRect();
      const dpr = window.devicePixelRatio || 1;
      const size = [r.width * dpr, r.height * dpr];
      const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      if (exact && Math.abs(exact.inlineSize - size[0]) <= 1 && Math.abs(exact.blockSize - size[1]) <= 1) {
        return [exact.inlineSize, exact.blockSize];
      }
      return size;
    }
    function watchSize() {
      const resized = (entries) => layOut(...measured(entries && entries[entries.length - 1]));
      if (window.ResizeObserver) {
        const observer = new ResizeObserver(resized);
        try {
          observer.observe(canvas, { box: 'device-pixel-content-box' });
        } catch (e) {
          observer.observe(canvas);
        }
        if (stage) new ResizeObserver(fit).observe(stage);
      }
      window.addEventListener('resize', () => { fit(); resized(null); });
      // A change of the pixels to the point alone (the window moved to another screen) resizes
      // nothing in CSS pixels; where the exact size is not reported, the media query sees it.
      const watchRatio = () => {
        const query = window.matchMedia && window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        if (!query || !query.addEventListener) return;
        query.addEventListener('change', () => { fit(); resized(null); watchRatio(); }, { once: true });
      };
      watchRatio();
    }
    const cells = new Uint8Array(ROWS * COLS * 2);
    let unicode = null;       // code page 437 -> Unicode, from the game's own table
    let fromUnicode = null;   // Unicode -> code page 437
    const drawn = new Int32Array(ROWS * COLS).fill(-1);  // what each cell shows (-1: unknown)
    let cursor = { row: 1, col: 1, visible: false };
    let blinkMode = true;
    let colorMode = true;
    let blinkOn = true;       // the phase of blinking text
    let cursorOn = true;      // the phase of the cursor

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
    // Draws a box-drawing character as lines that meet their neighbours at the cell's edges.
    // A double arm is a broad band with its middle taken out again, so that corners and
    // junctions of double lines come out right without a case for each character. All in whole
    // pixels: a band `width` wide about the centre c runs from c - floor(width / 2).
    function drawBox(x, y, arms, fg, bg) {
      const cx = x + Math.floor(CW / 2);
      const cy = y + Math.floor(CH / 2);
      const [up, down, left, right] = arms;
      const vertical = Math.max(up, down);
      const horizontal = Math.max(left, right);
      const strokes = [];
      const erase = [];
      // One arm from the cell's edge towards the centre, ending at the far edge (far) or the
      // near edge of the band `across` wide that crosses there (0: at the centre).
      const arm = (dir, width, across, far, list) => {
        const c = dir < 2 ? cx : cy;
        const from = c - Math.floor(width / 2);
        const centre = dir < 2 ? cy : cx;
        const lo = centre - Math.floor(across / 2);
        const hi = lo + across;
        const toward = dir % 2 === 0;  // up and left run towards higher coordinates
        const end = toward ? (far ? hi : lo) : (far ? lo : hi);
        const edge = dir < 2 ? (toward ? y : y + CH) : (toward ? x : x + CW);
        const [a, b] = toward ? [edge, end] : [end, edge];
        if (dir < 2) list.push([from, a, width, b - a]);
        else list.push([a, from, b - a, width]);
      };
      arms.forEach((kind, dir) => {
        if (kind === 0) return;
        const across = dir < 2 ? horizontal : vertical;
        const opposite = arms[dir ^ 1];
        const band = across === 2 ? 2 * G + T : T;
        if (kind === 1) {
          arm(dir, T, band, true, strokes);
          return;
        }
        arm(dir, 2 * G + T, band, true, strokes);
        if (across === 2) arm(dir, 2 * G - T, 2 * G - T, true, erase);
        else if (across === 1 && opposite !== 2) arm(dir, 2 * G - T, T, false, erase);
        else arm(dir, 2 * G - T, 0, true, erase);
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
        case 0xdd: ctx.fillRect(x, y, Math.floor(CW / 2), CH); return true;
        case 0xde: ctx.fillRect(x + Math.floor(CW / 2), y, CW - Math.floor(CW / 2), CH); return true;
        case 0xdf: ctx.fillRect(x, y, CW, CH / 2); return true;
        case 0xfe: {
          const w = Math.round(CW / 2);
          const h = Math.round(CH * 0.3);
          ctx.fillRect(x + Math.floor((CW - w) / 2), y + Math.floor((CH - h) / 2), w, h);
          return true;
        }
        case 0xb0: case 0xb1: case 0xb2: {
          // Shades as the PC drew them: a dot pattern, one in four, two in four, three in four.
          const level = code - 0xaf;
          for (let py = 0, j = 0; py < CH; py += DOT, ++j) {
            for (let px = 0, i = 0; px < CW; px += DOT, ++i) {
              const k = (j % 2) * 2 + (i % 2);
              if ([[0], [0, 3], [0, 1, 3]][level - 1].includes(k)) {
                ctx.fillRect(x + px, y + py, Math.min(DOT, CW - px), Math.min(DOT, CH - py));
              }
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
        if (blinkMode) blink = true;
        else bg += 8;
      }
      if (colorMode) return { fg: PALETTE[fg], bg: PALETTE[bg], blink, underline: false, hidden: fg === bg };
      // Monochrome: black on black is unseen, black on grey is reverse video, foreground 1 is
      // underlined, and the bright half is bright.
      const dimFg = fg & 7;
      const dimBg = bg & 7;
      const bright = fg >= 8 ? '#ffffff' : '#aaaaaa';
      if (dimFg === 0 && dimBg === 7) return { fg: '#000000', bg: '#aaaaaa', blink, underline: false, hidden: false };
      return { fg: bright, bg: '#000000', blink, underline: dimFg === 1, hidden: dimFg === 0 && dimBg === 0 };
    }

    function drawCell(i) {
      const code = cells[2 * i];
      const attr = cells[2 * i + 1];
      const row = Math.floor(i / COLS);
      const col = i % COLS;
      const atCursor = cursor.visible && cursor.row === row + 1 && cursor.col === col + 1;
      const look = lookOf(attr);
      const showGlyph = !look.hidden && !(look.blink && !blinkOn);
      const showCursor = atCursor && cursorOn;
      const key = (code << 8 | attr) * 4 + (showGlyph ? 2 : 0) + (showCursor ? 1 : 0)
          + (colorMode ? 0 : 1 << 20) + (blinkMode ? 1 << 21 : 0);
      if (drawn[i] === key) return;
      drawn[i] = key;
      const x = OX + col * CW;
      const y = OY + row * CH;
      ctx.fillStyle = look.bg;
      ctx.fillRect(x, y, CW, CH);
      if (showGlyph && code !== 0x20 && code !== 0 && code !== 0xff) {
        if (!drawShape(code, x, y, look.fg, look.bg)) {
          ctx.fillStyle = look.fg;
          ctx.fillText(String.fromCodePoint(unicode[code]), x + CW / 2, y + CH * 0.5);
        }
      }
      if (showGlyph && look.underline) {
        ctx.fillStyle = look.fg;
        ctx.fillRect(x, y + CH - Math.round(CH / 8), CW, Math.max(1, Math.round(CH / 12)));
      }
      if (showCursor) {
        // The PC's cursor: the bottom lines of the cell in the colour of its text.
        ctx.fillStyle = look.hidden ? '#aaaaaa' : look.fg;
        ctx.fillRect(x, y + CH - Math.round(CH / 6), CW, Math.max(1, Math.round(CH / 8)));
      }
    }

    function drawAll() {
      // Letters from their outlines alone, not fitted to the pixels by the font's hints: hinting
      // is chosen by the screen the browser started on, and would draw a zoomed screen otherwise
      // than the same screen loaded at that size.
      ctx.textRendering = 'geometricPrecision';
      ctx.fontKerning = 'none';
      ctx.font = `${Math.round(CH * 0.75)}px ${FONT_FAMILY}`;
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      for (let i = 0; i < ROWS * COLS; ++i) drawCell(i);
    }

    // Blinking text and the cursor, at the PC's pace (held still by the tests that compare
    // pictures).
    let phase = 0;
    let blinking = true;
    setInterval(() => {
      if (!blinking) return;
      phase = (phase + 1) % 4;
      cursorOn = phase % 2 === 0;
      blinkOn = phase < 2;
      if (unicode) drawAll();
    }, 133);

    // ---- Keys, in the PC model: one code-page-437 byte, or a NUL and the scan code.
    const FKEYS = { F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68 };
    const MOVES = {
      ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79, PageUp: 73,
      PageDown: 81, Insert: 82, Delete: 83,
    };

    // The key the game is given for a key event, or null when the game has no use for it (the
    // browser keeps those).
    function keyOf(e) {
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
      if ([...e.key].length === 1 && fromUnicode) {
        const code = fromUnicode.get(e.key.codePointAt(0));
        if (code !== undefined && code >= 32) return [code];
      }
      return null;
    }

    function rowText(row) {
      let out = '';
      for (let col = 0; col < COLS; ++col) {
        out += String.fromCodePoint(unicode[cells[2 * ((row - 1) * COLS + col)]]);
      }
      return out;
    }

    // The entry of the menu line under a click ("3-Roll" is F3), or 0.
    function menuEntryAt(e) {
      const r = canvas.getBoundingClientRect();
      const col = Math.floor(((e.clientX - r.left) * canvas.width / r.width - OX) / CW);
      const row = Math.floor(((e.clientY - r.top) * canvas.height / r.height - OY) / CH);
      if (row !== ROWS - 1 || col < 0 || col >= COLS || !unicode) return 0;
      let entry = 0;
      for (const m of rowText(ROWS).matchAll(/(\d+)-/g)) {
        if (m.index <= col) entry = Number(m[1]);
      }
      return entry >= 1 && entry <= 10 ? entry : 0;
    }

    return {
      cells,
      // The cells changed (by whoever filled `cells`), with the cursor and the modes: draw.
      update(row, col, cursorVisible, blink, color) {
        cursor = { row, col, visible: cursorVisible };
        blinkMode = blink;
        colorMode = color;
        drawAll();
      },
      // Code page 437 to Unicode, 256 code points. Typed characters are the printable codes;
      // the PC glyphs of codes 0 to 31 are not typed.
      setCharset(table) {
        unicode = table;
        fromUnicode = new Map();
        for (let code = 255; code >= 32; --code) fromUnicode.set(unicode[code], code);
      },
      ready() { return unicode !== null; },
      // The code-page-437 code of a typed character, undefined for none.
      codeOf(ch) { return fromUnicode ? fromUnicode.get(ch.codePointAt(0)) : undefined; },
      keyOf,
      rowText,
      menuEntryAt,
      // Follows the canvas's size on the screen from now on.
      watchSize() {
        watchSize();
        fit();
        layOut(...measured(null));
      },
      attr(row, col) { return cells[2 * ((row - 1) * COLS + col - 1) + 1]; },
      code(row, col) { return cells[2 * ((row - 1) * COLS + col - 1)]; },
      cursor() { return { ...cursor }; },
      // Stops blinking with the text and the cursor shown, so that two pictures can be compared.
      holdStill() { blinking = false; cursorOn = true; blinkOn = true; if (unicode) drawAll(); },
      cell() { return { width: CW, height: CH, x: OX, y: OY, canvas: [canvas.width, canvas.height] }; },
    };
  }

  global.ValdoScreen = { create, ROWS, COLS };
})(window);

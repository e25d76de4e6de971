// The page: browser events become calls on the game (the module's session, exported by
// bindings.cpp), and its answers become paints, level buttons, the help picture and the ended
// state. Keys, the clock, the notice, the stored level's reading, the player's language and every
// text are the session's; the page holds the controls, the store and the browser's events.
// It runs at the start of the module's own script (--pre-js), where Module already exists.

// The page's store: the level under one key naming the company, the program, the section and the
// value, as the registry path does, and the game in progress under its own key; the page carries
// both from the game's own names. A store that is disabled or full never stops the game.
const kintrelStore = {
  key(name) {
    return document.getElementById('game').dataset[name];
  },
  // The stored text, or null when there is none or the store cannot be read.
  get(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  },
  // Whether the text was kept.
  set(key, text) {
    try {
      window.localStorage.setItem(key, text);
      return true;
    } catch (e) {
      return false; // disabled or full: it is simply not kept
    }
  },
  remove(key) {
    try {
      window.localStorage.removeItem(key);
    } catch (e) {
      // Nothing to take away where nothing could be kept.
    }
  },
  read() {
    return this.get(this.key('levelKey'));
  },
  write(level) {
    this.set(this.key('levelKey'), String(level));
  },
};

// The file of a language for a file the page names in English: every language of the catalog has
// its own help picture and manifest in the site (help-picture-de.png, help-picture-de@2x.png,
// manifest-de.webmanifest).
const kintrelFileIn = (code, file) => (code === 'en'
  ? file : file.replace(/(@2x)?\.[a-z]+$/, `-${code}$&`));

Module['canvasContext'] = null;
Module['onRuntimeInitialized'] = () => kintrelPage.module_ready();
Module['onAbort'] = () => kintrelPage.failed();

// Runs a function in a task of its own, after those already queued. A message, not a timer: a
// nested timer waits at least 4 ms, and one in a background tab far longer.
const kintrelNextTask = (() => {
  const channel = new MessageChannel();
  const queue = [];
  channel.port1.onmessage = () => queue.shift()();
  return (task) => {
    queue.push(task);
    channel.port2.postMessage(null);
  };
})();

const kintrelPage = {
  // The module and the document come in either order; the game starts once both are there.
  module_loaded: false,
  document_read: false,
  el: {},
  radios: [],
  // The push buttons, each with its command's number, and the button row's, in its order.
  buttons: [],
  row: [],
  game: null,
  // The store's text, read before the module came; undefined once the game has used it.
  stored_text: undefined,
  // The client size the game was last told of, and the board's device pixels.
  size: [0, 0],
  device: [0, 0],
  // The page's texts: each marked element's text or attribute, with its English, the catalog's key
  // (see shell.html), and the files that come in the player's language, with their English names.
  texts: [],
  files: [],
  // Which of the ended text's versions shows (a key of its dataset), once the game has ended.
  ended_text: '',
  // The board's cells in the table of columns, by row, once made.
  column_cells: [],
  columns_pending: false,
  // The session's count of announcements last put in the live region.
  announced: 0,
  clock_timer: 0,
  worker_asked: false,

  init() {
    for (const id of ['board', 'help-button', 'notice', 'status', 'problem', 'columns', 'ended',
                      'ended-title', 'ended-text', 'play-again', 'help', 'help-ok', 'help-picture',
                      'menu', 'menu-list', 'menu-heading', 'statistics', 'statistics-table',
                      'chart-level', 'chart', 'chart-text', 'reset-statistics', 'reset-question'])
      this.el[id] = document.getElementById(id);
    this.texts = Array.from(document.querySelectorAll('[data-catalog]')).flatMap((el) =>
      el.dataset.catalog.split(' ').map((what) =>
        ({ el, what, key: what === 'text' ? el.textContent : el.getAttribute(what) })));
    const manifest = document.querySelector('link[rel="manifest"]');
    this.files = [[this.el['help-picture'], 'data-src'], [this.el['help-picture'], 'data-srcset'],
                  [manifest, 'href']].map(([el, name]) => [el, name, el.getAttribute(name)]);
    this.radios = Array.from(document.querySelectorAll('#levels input'));
    // The page's controls are made from the game's tables; each push button names its command,
    // whose number the module gives once it runs.
    this.buttons = Array.from(document.querySelectorAll('[data-command]'), (button) =>
      ({ button, command: -1 }));
    Module.canvasContext = this.el.board.getContext('2d', { alpha: false });
    this.wire();
  },

  // The session says whether a game is on: started, and not ended (a hidden page's game goes on).
  playing() { return this.game !== null && this.game.started() && !this.game.ended(); },

  // The game starts in the task that brought the module: while the page loads, a task of its
  // own would wait behind the browser's loading work and the first board come tens of ms later.
  module_ready() {
    // The bench times the game's own start from here to the first board.
    performance.mark('kintrel-module-ready');
    this.module_loaded = true;
    if (this.document_read)
      this.first_start();
  },

  document_ready() {
    this.init();
    this.document_read = true;
    if (this.module_loaded)
      this.first_start();
    else
      this.prepare();
  },

  // While the module is still on its way the page has time to spare: it reads the store, lays
  // the page out, gives the board's canvas its backing store at the viewport's size, and has the
  // board's fonts made and measured (data-fonts: the sizes besides the stock one; data-stock-font
  // and data-font-face: what the module's fonts are made of), so the first board does none of
  // that. All of it at once, as the document is read: in a task of its own it would wait behind
  // the browser's loading work, and mostly come after the module, in the first board's time.
  prepare() {
    this.stored_text = kintrelStore.read();
    const board = this.el.board;
    board.width = Math.round(board.clientWidth * window.devicePixelRatio);
    board.height = Math.round(board.clientHeight * window.devicePixelRatio);
    Module.canvasContext.fillRect(0, 0, board.width, board.height);
    Module.prepareCanvas(Module.canvasContext, board.dataset.fonts.split(' ').map(Number),
      board.dataset.stockFont, board.dataset.fontFace);
  },

  first_start() {
    this.start();
    // The help picture comes after the board's first paint, never before it, and so does the
    // memory the board's later paints are drawn in.
    requestAnimationFrame(() => setTimeout(() => {
      if (this.game)
        this.game.keep_pixels();
      this.fetch_help_picture();
    }, 0));
  },

  fetch_help_picture() {
    const picture = this.el['help-picture'];
    if (picture.dataset.srcset)
      picture.srcset = picture.dataset.srcset;
    picture.src = picture.dataset.src;
  },

  // The page in the session's language, which the game picks from the browser's preferred ones.
  show_language() {
    const code = this.game.choose_language(navigator.languages || [navigator.language]);
    const said = this.game.texts(this.texts.map((t) => t.key));
    this.show_texts(code, (t, i) => said[i]);
    // The help picture's words are its own texts, one after another.
    const words = this.game.help_picture_words();
    if (this.el['help-picture'].alt !== words)
      this.el['help-picture'].alt = words;
  },

  // <html lang>, every marked text (text_of(text, its index)) and the files of the language. Only
  // what changes is written: the English page stays as it was built.
  show_texts(code, text_of) {
    const root = document.documentElement;
    if (root.lang !== code)
      root.lang = code;
    this.texts.forEach((t, i) => {
      const text = text_of(t, i);
      if (t.what === 'text') {
        if (t.el.textContent !== text)
          t.el.textContent = text;
      } else if (t.el.getAttribute(t.what) !== text) {
        t.el.setAttribute(t.what, text);
      }
    });
    if (this.ended_text)
      this.el['ended-text'].textContent = this.el['ended-text'].dataset[this.ended_text];
    this.files.forEach(([el, name, english]) => {
      // A srcset names its file first.
      const file = english.replace(/^\S+/, (f) => kintrelFileIn(code, f));
      if (el.getAttribute(name) !== file)
        el.setAttribute(name, file);
    });
    // A picture already fetched comes again in the language.
    const picture = this.el['help-picture'];
    if (picture.hasAttribute('src') && picture.getAttribute('src') !== picture.dataset.src)
      this.fetch_help_picture();
  },

  // Once the board is up, the service worker (sw.js) keeps the site for the next visit, with or
  // without a network. A page without one (an old browser, a file:// page) plays all the same.
  keep_offline() {
    if ('serviceWorker' in navigator && !this.worker_asked) {
      this.worker_asked = true;
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  },

  // A new run of the game: the stored level comes into force and the first puzzle is drawn.
  start() {
    if (this.game)
      this.game.delete();
    // The browser tests may set the random source's answers before the page loads; a player's
    // page has none, and the game draws from the system's source.
    this.game = new Module.game(window.kintrelTestRandom || []);
    this.show_language();
    this.el.status.textContent = '';
    this.announced = 0;
    const stored = this.stored_text !== undefined ? this.stored_text : kintrelStore.read();
    this.stored_text = undefined;
    if (!this.game.start(Module.parse_stored_level(stored))) {
      this.show_ended('startFailure', false);
      return;
    }
    this.game.set_link_base([location.href.split('#')[0]]);
    this.read_statistics();
    this.restore_game();
    this.open_address(true);
    this.play();
  },

  // The game the last visit left comes back where it was: board, lines, clock and history.
  restore_game() {
    this.keeps_game = this.read_record(kintrelStore.key('gameKey'),
                                       (texts) => this.game.restore_game(texts));
  },

  // A record the page keeps under `key` (a game, the statistics), given to `read` (as a list of
  // one text), the module's reader, which answers '' or the line that tells the player why it
  // cannot be used. Such a record is never used and never overwritten: it is moved aside under a
  // key of its own, and the player told. False where it cannot be moved (a full store): the page
  // then keeps no record under the key this visit.
  read_record(key, read) {
    const text = kintrelStore.get(key);
    if (text === null)
      return true;
    const problem = read([text]);
    if (problem === '')
      return true;
    this.tell(problem);
    if (!kintrelStore.set(`${key}/kept aside ${new Date().toISOString()}`, text))
      return false;
    kintrelStore.remove(key);
    return true;
  },

  // The statistics the last visits counted, under their own key.
  read_statistics() {
    this.keeps_statistics = this.read_record(kintrelStore.key('statisticsKey'),
                                             (texts) => this.game.read_statistics(texts));
  },

  // The statistics after a game was counted or they were reset. The player hears once when the
  // store would not keep them.
  keep_statistics() {
    const record = this.game.take_statistics();
    if (record === '' || !this.keeps_statistics)
      return;
    if (!kintrelStore.set(kintrelStore.key('statisticsKey'), record)) {
      this.keeps_statistics = false;
      this.tell(this.game.texts([this.el['statistics-table'].dataset.notKept])[0]);
    }
  },

  // The game in progress, kept on every change; an ended game is over and keeps nothing.
  keep_game() {
    if (!this.keeps_game || !this.playing())
      return;
    this.game.tick(); // the seconds due so far, for a page that is about to go
    kintrelStore.set(kintrelStore.key('gameKey'), this.game.saved_game());
  },

  // One line over the board, until the board next changes.
  tell(text) {
    this.el.problem.textContent = text;
    this.el.problem.hidden = false;
  },

  // The board the address names after its '#', a shared one or a day's daily puzzle. A name that
  // is no puzzle is told in a line over the board, and the game plays on with the board it has:
  // at the start one of its own.
  open_address(starting) {
    let name = '';
    try {
      name = decodeURIComponent(location.hash.slice(1));
    } catch (e) {
      name = location.hash.slice(1); // a stray '%': read as it stands, and refused
    }
    if (name === '' || name === this.game.fragment())
      return;
    const problem = this.game.open([name]);
    if (problem !== '')
      this.tell(starting ?
        problem + ' ' + this.game.texts([this.el.problem.dataset.instead])[0] : problem);
  },

  // The address names the board in force, so that a copy of it opens the same board anywhere.
  // The entry is replaced, not added: Back leaves the game, as it always did.
  show_address() {
    const name = '#' + this.game.fragment();
    if (location.hash !== name)
      history.replaceState(history.state, '', name);
  },

  // The board in play, first or again.
  play() {
    document.body.dataset.state = 'playing';
    this.size = [0, 0];
    this.buttons.forEach((b) => { b.command = Module.command[b.button.dataset.command]; });
    this.row = this.game.button_row().map((command) =>
      this.buttons.find((b) => b.command === command).button);
    this.show_level();
    this.show_available();
    this.arrange();
    this.fit(null);
    this.show_address();
    performance.mark('kintrel-first-board');
    this.keep_game();
    kintrelNextTask(() => this.keep_offline());
    // The game counts the seconds from its own clock; the timer only prompts it.
    clearInterval(this.clock_timer);
    this.clock_timer = setInterval(() => this.game.tick(), Module.clock_period_ms);
  },

  // The controls as the game's layout rule reads them: the height of the row of "?" and the
  // level buttons, and the widest control. Each keeps its own size in either layout.
  controls_size() {
    const row = [this.el['help-button'], ...this.radios.map((radio) => radio.parentElement)];
    const all = [...row, this.el.menu, ...this.buttons.map((b) => b.button)];
    return [Math.ceil(Math.max(...row.map((el) => el.getBoundingClientRect().height))),
            Math.ceil(Math.max(...all.map((el) => el.getBoundingClientRect().width)))];
  },

  // The board fills the viewport, or takes the size of its own that the game gives it, with
  // the controls above or beside it.
  arrange() {
    if (!this.playing())
      return;
    // Only what changes is written: each write makes the browser lay the page out again.
    const root = document.documentElement;
    // The layout viewport, as the page's viewport tag sets it: the device's width. A phone's
    // browser that zooms out over content wider than that (the window's layout, just before
    // this) reports a wider window for a while, and a board of that width would keep it so.
    const l = this.game.touch_layout(root.clientWidth, root.clientHeight,
                                     ...this.controls_size());
    const layout = l.fills_viewport ? 'fills' : 'own';
    if (root.dataset.layout !== layout)
      root.dataset.layout = layout;
    const controls = l.controls_beside ? 'beside' : 'above';
    if (root.dataset.controls !== controls)
      root.dataset.controls = controls;
    const board = this.el.board.style;
    const [width, height] = l.fills_viewport ? ['', ''] : [l.width + 'px', l.height + 'px'];
    if (board.width !== width || board.height !== height) {
      board.width = width;
      board.height = height;
    }
  },

  // The canvas follows the viewport; its backing store follows the device pixels. A size
  // change repaints and lays the button row out in the same task, so one frame shows it whole.
  // Every size is read before anything is written, so the page is laid out once.
  fit(entry) {
    if (!this.playing())
      return;
    const board = this.el.board;
    const width = board.clientWidth;
    const height = board.clientHeight;
    if (width === 0 || height === 0)
      return;
    const row_of_buttons = document.documentElement.dataset.layout === 'fills';
    const widths = row_of_buttons ? this.row.map((button) => button.offsetWidth) : [];
    let device_width = Math.round(width * window.devicePixelRatio);
    let device_height = Math.round(height * window.devicePixelRatio);
    const box = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    // The observer's device box snaps a fractional ratio exactly; one that disagrees with the
    // ratio by more than that (a ratio the page learnt after the box was measured) is stale.
    if (box && Math.abs(box.inlineSize - width * window.devicePixelRatio) < 1 &&
        Math.abs(box.blockSize - height * window.devicePixelRatio) < 1) {
      device_width = box.inlineSize;
      device_height = box.blockSize;
    } else if (!entry && width === this.size[0] && height === this.size[1]) {
      // The same size again (a new degree): the device pixels the browser last reported.
      [device_width, device_height] = this.device;
    }
    this.device = [device_width, device_height];
    this.game.resized(width, height);
    this.size = [width, height];
    this.el.notice.hidden = !this.game.notice_visible();
    if (board.width !== device_width || board.height !== device_height) {
      board.width = device_width;
      board.height = device_height;
    }
    Module.canvasContext.setTransform(device_width / width, 0, 0, device_height / height, 0, 0);
    this.repaint();
    if (!row_of_buttons)
      return;
    // The row's top, then each button's left edge.
    const row = this.game.layout(width, height, ...widths);
    this.row.forEach((button, i) => {
      button.style.left = row[i + 1] + 'px';
      button.style.top = row[0] + 'px';
    });
  },

  repaint() {
    this.game.paint(this.size[0], this.size[1]);
    // The table of columns is first made a task after the first board, which it never delays.
    if (this.column_cells.length > 0) {
      this.show_columns();
    } else if (!this.columns_pending) {
      this.columns_pending = true;
      kintrelNextTask(() => {
        this.columns_pending = false;
        this.show_columns();
      });
    }
  },

  // The table of columns as the board shows them, cell by cell where a cell changed.
  show_columns() {
    const rows = this.game.columns();
    const body = this.el.columns.tBodies[0];
    if (this.column_cells.length !== rows.length) {
      body.textContent = '';
      this.column_cells = rows.map(() => {
        const tr = body.insertRow();
        const th = document.createElement('th');
        th.scope = 'row';
        tr.appendChild(th);
        return [th, tr.insertCell(), tr.insertCell(), tr.insertCell()];
      });
    }
    rows.forEach((row, i) => {
      const texts = [row.power, row.target, row.total, row.difference];
      this.column_cells[i].forEach((cell, j) => {
        const text = String(texts[j]);
        if (cell.textContent !== text)
          cell.textContent = text;
      });
    });
  },

  // Screen readers hear the session's news: the line a toggle changed and the columns still
  // wrong, the solved text, the cursor's line. The same news twice is said twice.
  announce() {
    const count = this.game.announcements();
    if (count === this.announced)
      return;
    this.announced = count;
    let text = this.game.announcement();
    if (text === this.el.status.textContent)
      text += '\u00a0';
    this.el.status.textContent = text;
  },

  // What the page does after a call; the result says whether the game took the event.
  apply(r) {
    if (r.show_level)
      this.show_level();
    if (r.repaint) {
      this.el.problem.hidden = true;
      this.show_address();
      // A new level may ask for another board size; the same size repaints at once.
      const before = this.el.board.style.width + this.el.board.style.height +
                     document.documentElement.dataset.layout;
      this.arrange();
      const after = this.el.board.style.width + this.el.board.style.height +
                    document.documentElement.dataset.layout;
      if (before === after)
        this.fit(null);
    }
    this.announce();
    this.show_available();
    // Statistics change only with a game's result, which the game reports with a repaint.
    if (r.repaint) {
      this.keep_game();
      this.keep_statistics();
    }
    if (r.copy)
      this.copy(this.game.copied(), r.share);
    if (r.open_help)
      this.open_help();
    if (r.open_statistics)
      this.open_statistics();
    if (r.end !== undefined)
      this.end(r.end);
    return r.handled;
  },

  // A command that is not available now (Undo with nothing to undo) keeps its button and its
  // focus, and says so.
  show_available() {
    // (Emscripten 3.1.6's script minifier mangles destructuring in a for-of loop.)
    this.buttons.forEach((b) => {
      const disabled = String(!this.game.available(b.command));
      if (b.button.getAttribute('aria-disabled') !== disabled)
        b.button.setAttribute('aria-disabled', disabled);
    });
  },

  show_level() {
    const checked = this.game.level_button();
    this.radios.forEach((radio, i) => { radio.checked = i === checked; });
  },

  point(event) {
    const r = this.el.board.getBoundingClientRect();
    return [event.clientX - r.left, event.clientY - r.top];
  },

  hover(x, y) {
    const arrows = this.game.hover(x, y) === Module.hover_result.arrows;
    this.el.board.style.cursor = arrows ? 'pointer' : '';
  },

  open_help() {
    if (!this.playing())
      return;
    // A closed dialog says so by its close event, a task later: a key in between (Escape, then
    // F1 at once) must find the picture closed, so the session hears of it here first.
    if (!this.el.help.open)
      this.game.close_help();
    if (this.game.open_help())
      this.el.help.showModal(); // false: it is open already, and never stacks
  },

  // The game ends in the session's words; a page cannot close itself, so the ended state
  // stands in for the closed window. A suspended game goes on.
  end(how) {
    if (!this.playing())
      return;
    const checked = this.radios.findIndex((radio) => radio.checked);
    const level = this.game.end_game(how, checked);
    if (level !== null)
      kintrelStore.write(level);
    this.keep_statistics();
    this.close_menu(false);
    if (how === Module.ending.suspended) {
      this.keep_game();
      return;
    }
    if (this.keeps_game)
      kintrelStore.remove(kintrelStore.key('gameKey'));
    this.show_ended('levelKept', true);
  },

  failed() {
    // The module did not run, so the page carries this state's texts from the build, in every
    // language, and picks as the module would: the first of the player's languages it has.
    const show = () => {
      const table = JSON.parse(this.el.ended.dataset.texts);
      const code = Array.from(navigator.languages || [navigator.language], (tag) =>
        String(tag).split('-')[0].toLowerCase()).find((primary) => primary in table) || 'en';
      this.show_texts(code, (t) => (t.key in table[code] ? table[code][t.key] : t.key));
      this.show_ended('cannotStart', false);
    };
    if (this.document_read)
      show();
    else
      document.addEventListener('DOMContentLoaded', show);
  },

  // `text` names the ended text's version (a key of its dataset).
  show_ended(text, can_play_again) {
    document.documentElement.dataset.layout = 'fills';
    clearInterval(this.clock_timer);
    document.body.dataset.state = 'ended';
    this.ended_text = text;
    this.el['ended-text'].textContent = this.el['ended-text'].dataset[text];
    this.el['play-again'].hidden = !can_play_again;
    this.el['play-again'].focus();
  },

  // The same board again: its puzzle, its lines and its clock.
  play_again() {
    this.ended_text = '';
    this.game.resume();
    this.play();
    if (this.playing()) {
      const checked = this.radios.find((radio) => radio.checked) || this.radios[0];
      checked.focus();
    }
  },

  // A text on the clipboard, or, for a share where the system has a share sheet, there. A
  // clipboard the browser refuses (no permission) or a share sheet the player closes changes
  // nothing.
  copy(text, share) {
    if (share && navigator.share) {
      navigator.share({ text }).catch(() => {});
      return;
    }
    if (navigator.clipboard)
      navigator.clipboard.writeText(text).catch(() => {});
  },

  menu_open() { return !this.el['menu-list'].hidden; },

  // The menu opens under its heading, each entry enabled as the session says.
  open_menu() {
    if (!this.playing())
      return;
    this.show_menu_heading();
    this.show_available();
    this.el['menu-list'].hidden = false;
    this.el.menu.setAttribute('aria-expanded', 'true');
  },

  // The board the menu acts on, in the session's language.
  show_menu_heading() {
    this.el['menu-heading'].textContent = this.game.puzzle_heading();
  },

  // `refocus`: the focus goes back to the menu's button (Escape), rather than staying where the
  // player moved it.
  close_menu(refocus) {
    if (!this.menu_open())
      return;
    const inside = this.el['menu-list'].contains(document.activeElement);
    this.el['menu-list'].hidden = true;
    this.el.menu.setAttribute('aria-expanded', 'false');
    if (refocus || inside)
      this.el.menu.focus();
  },

  // The view shows the figures as they are now, in the session's language, the chart of the
  // level in play first.
  open_statistics() {
    if (!this.playing() || this.el.statistics.open)
      return;
    this.close_menu(false);
    this.el['chart-level'].value = String(this.game.level());
    this.show_statistics();
    this.el.statistics.showModal();
  },

  show_statistics() {
    const cells = this.game.statistics_cells();
    const rows = Array.from(this.el['statistics-table'].tBodies[0].rows);
    const per_row = cells.length / rows.length;
    rows.forEach((row, level) => {
      Array.from(row.cells).slice(1).forEach((cell, i) => {
        cell.textContent = cells[level * per_row + i];
      });
    });
    this.show_chart();
  },

  show_chart() {
    const level = Number(this.el['chart-level'].value);
    const chart = this.el.chart;
    // The picture is the module's own markup, at the size the game shows it everywhere.
    chart.innerHTML = this.game.solve_chart(level, Number(chart.dataset.width),
                                            Number(chart.dataset.height));
    this.el['chart-text'].textContent = this.game.solve_times_text(level);
  },

  // Reset asks first; keeping the statistics is the answer Escape and Enter give.
  ask_reset() {
    const question = this.el['reset-question'];
    question.returnValue = '';
    question.showModal();
  },

  // Where the keyboard focus is, in the session's words.
  focus_place() {
    const e = document.activeElement;
    const place = Module.focus_place;
    if (this.radios.includes(e))
      return place.levels;
    if (e === this.el['help-button'])
      return place.help_button;
    if (this.buttons.some((b) => b.button === e) || e === this.el.menu)
      return place.push_button;
    if (this.el.help.open)
      return place.help_picture;
    // The board is a place of its own only as a focus stop, where its cursor keys act; with
    // nothing focused Enter still presses Exit.
    if (e === this.el.board)
      return place.board;
    return place.other;
  },

  // The board's own keys, by the browser's names.
  board_keys: { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
                Home: 'home', End: 'end', ' ': 'space' },

  // A key as the browser saw it, in the session's words: its name, its character and the Shift,
  // Ctrl, Alt and Meta states, as game.key() takes them before the focus place.
  key_event(event) {
    const names = Module.key_name;
    let name = names.other;
    let character = 0;
    if (event.key === 'F1')
      name = names.f1;
    else if (event.key === 'Enter')
      name = names.enter;
    else if (event.key === 'Escape')
      name = names.escape;
    else if (event.key in this.board_keys)
      name = names[this.board_keys[event.key]];
    else if ([...event.key].length === 1) { // one character, astral ones included
      name = names.character;
      character = event.key.codePointAt(0);
    }
    return [name, character, event.shiftKey, event.ctrlKey, event.altKey, event.metaKey];
  },

  key(event) {
    if (!this.playing() || event.isComposing) {
      // The browser's own help page never opens over the page.
      if (event.key === 'F1')
        event.preventDefault();
      return;
    }
    // The statistics and their question are the page's own dialogs: their keys are theirs.
    if (this.el.statistics.open || this.el['reset-question'].open) {
      if (event.key === 'F1')
        event.preventDefault();
      return;
    }
    if (event.key === 'Escape' && this.menu_open()) {
      this.close_menu(true);
      event.preventDefault();
      return;
    }
    if (document.activeElement === this.el.board && !this.game.board_focused())
      this.apply(this.game.focus_board(true));
    if (this.apply(this.game.key(...this.key_event(event), this.focus_place())))
      event.preventDefault();
  },

  wire() {
    const board = this.el.board;
    board.addEventListener('pointerdown', (event) => {
      if (!this.playing() || event.button !== 0)
        return;
      board.setPointerCapture(event.pointerId);
      // A finger takes the nearest blob within its target; a mouse or a pen the one under it.
      const at = this.point(event);
      this.apply(event.pointerType === 'touch' ? this.game.touch(...at) : this.game.press(...at));
    });
    // Touch has no hover; a mouse or a pen in the air has.
    board.addEventListener('pointermove', (event) => {
      if (this.playing() && event.pointerType !== 'touch')
        this.hover(...this.point(event));
    });
    board.addEventListener('pointerleave', (event) => {
      if (this.playing() && event.pointerType !== 'touch')
        this.hover(-1, -1);
    });
    board.addEventListener('contextmenu', (event) => event.preventDefault());
    // The cursor shows while the board has the keyboard focus.
    // A click that focuses the board shows no ring; a key on the board shows it from then on.
    board.addEventListener('focus', () => {
      if (this.playing() && board.matches(':focus-visible'))
        this.apply(this.game.focus_board(true));
    });
    board.addEventListener('blur', () => {
      if (this.playing())
        this.apply(this.game.focus_board(false));
    });
    // A tap is a press already; the click the browser makes of it would land on whichever
    // control lies near the tap, as touch adjustment picks it. A click listener also makes
    // the board a target of that adjustment, so a tap on a blob beside a control stays a tap
    // on the board.
    board.addEventListener('touchend', (event) => event.preventDefault(), { passive: false });
    board.addEventListener('click', () => {});

    this.radios.forEach((radio, level) => {
      // A click on the checked button plays its level again, as in the Win32 window.
      radio.addEventListener('click', () => {
        if (this.playing())
          this.apply(this.game.choose_level(level));
      });
    });
    this.buttons.forEach((b) => {
      b.button.addEventListener('click', () => {
        if (this.playing())
          this.apply(this.game.run(b.command));
      });
    });
    this.el['help-button'].addEventListener('click', () => this.open_help());
    this.el.menu.addEventListener('click', () => {
      if (this.menu_open())
        this.close_menu(false);
      else
        this.open_menu();
    });
    // An entry chosen closes the menu before its command runs; a press anywhere else closes it.
    this.el['menu-list'].addEventListener('click', () => this.close_menu(false), true);
    document.addEventListener('pointerdown', (event) => {
      if (this.menu_open() && !this.el.menu.parentElement.contains(event.target))
        this.close_menu(false);
    });
    this.el['chart-level'].addEventListener('change', () => this.show_chart());
    this.el['reset-statistics'].addEventListener('click', () => this.ask_reset());
    this.el['reset-question'].addEventListener('close', () => {
      if (this.el['reset-question'].returnValue !== 'reset' || !this.game)
        return;
      this.game.reset_statistics();
      this.keep_statistics();
      this.show_statistics();
    });
    // A close event that comes after the picture was opened again belongs to the earlier visit.
    this.el.help.addEventListener('close', () => {
      if (!this.el.help.open)
        this.game.close_help();
    });
    this.el['play-again'].addEventListener('click', () => this.play_again());

    window.addEventListener('keydown', (event) => this.key(event));
    // Hiding the page stores the level, and the game goes on; a phone may discard a hidden
    // page without a pagehide.
    const suspend = () => this.end(Module.ending.suspended);
    window.addEventListener('pagehide', suspend);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden')
        suspend();
    });

    // A new preferred language: the texts, the board's words, the row of buttons and an open menu
    // or statistics view follow.
    window.addEventListener('languagechange', () => {
      if (!this.game)
        return;
      this.show_language();
      // An open menu or view was put together in the language before.
      if (this.menu_open())
        this.show_menu_heading();
      if (this.el.statistics.open)
        this.show_statistics();
      this.arrange();
      this.fit(null);
    });

    window.addEventListener('resize', () => this.arrange());
    // A name typed or pasted into the address bar while the game runs.
    window.addEventListener('hashchange', () => {
      if (!this.playing())
        return;
      const before = this.game.fragment();
      this.open_address(false);
      if (this.game.fragment() !== before)
        this.apply({ repaint: true, show_level: true });
      else
        this.show_address();
    });
    // A board larger than the viewport may hear of a new device pixel ratio from no resize
    // observer: the ratio's own query tells it.
    const watch_ratio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
        this.size = [0, 0];
        this.fit(null);
        watch_ratio();
      }, { once: true });
    };
    watch_ratio();
    // A canvas the browser dropped to save memory comes back blank and with its drawing state
    // reset: the scale is set again and the board painted whole.
    board.addEventListener('contextrestored', () => {
      this.size = [0, 0];
      this.fit(null);
    });
    const observer_box = { box: 'device-pixel-content-box' };
    const observer = new ResizeObserver((entries) => this.fit(entries[entries.length - 1]));
    try {
      observer.observe(board, observer_box);
    } catch (e) {
      observer.observe(board);
    }
  },
};

// The rest of the module's script (the canvas bridge among it) runs first.
if (document.readyState === 'loading')
  document.addEventListener('DOMContentLoaded', () => kintrelPage.document_ready());
else
  queueMicrotask(() => kintrelPage.document_ready());

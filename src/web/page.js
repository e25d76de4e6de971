// The page: browser events become calls into the game module (web_game), and its answers
// become repaints, level buttons, the help picture and the ended state. No game rule lives here.
// It runs at the start of the module's own script (--pre-js), where Module already exists.

// One key naming the company, the program, the section and the value, as the registry path does.
const KINTREL_LEVEL_KEY = 'Tallow Brightmesh/kintrel/Configure/Level';
const RESPONSE_REPAINTED = 1;
const RESPONSE_SHOW_LEVEL = 2;
const HOVER_ARROWS = 1;

// The settings store. Only the decimal text of a 32-bit integer is a level; anything else, and
// a store that cannot be read, reads as 0. A store that is disabled or full never stops the game.
const kintrelSettings = {
  parse(text) {
    if (typeof text !== 'string' || !/^-?[0-9]+$/.test(text))
      return 0;
    const value = Number(text);
    return value >= -2147483648 && value <= 2147483647 ? value : 0;
  },
  read() {
    try {
      return this.parse(window.localStorage.getItem(KINTREL_LEVEL_KEY));
    } catch (e) {
      return 0;
    }
  },
  write(level) {
    try {
      window.localStorage.setItem(KINTREL_LEVEL_KEY, String(level));
    } catch (e) {
      // Disabled or full: the level is simply not kept.
    }
  },
};

Module['canvasContext'] = null;
Module['onRuntimeInitialized'] = () => kintrelPage.module_ready();
Module['onAbort'] = () => kintrelPage.failed();

const kintrelPage = {
  state: 'loading',
  // The module and the document come in either order; the game starts once both are there.
  module_loaded: false,
  document_read: false,
  el: {},
  radios: [],
  started_size: null,
  solved: false,
  clock: { timer: 0, since: 0, ticks: 0 },

  init() {
    for (const id of ['board', 'help-button', 'reset', 'new', 'exit', 'notice', 'status',
                      'ended-text', 'play-again', 'help'])
      this.el[id] = document.getElementById(id);
    this.radios = Array.from(document.querySelectorAll('#levels input'));
    Module.canvasContext = this.el.board.getContext('2d', { alpha: false });
    this.wire();
  },

  playing() { return this.state === 'playing'; },

  module_ready() {
    this.module_loaded = true;
    if (this.document_read)
      this.start();
  },

  document_ready() {
    this.init();
    this.document_read = true;
    if (this.module_loaded)
      this.start();
  },

  // A new run of the game: the stored level comes into force and the first puzzle is drawn.
  start() {
    if (!Module._kintrel_start(kintrelSettings.read())) {
      this.show_ended(Module.UTF8ToString(Module._kintrel_start_failure_text()), true);
      return;
    }
    this.state = 'playing';
    document.body.dataset.state = 'playing';
    this.el.notice.hidden = false;
    this.started_size = null;
    this.solved = false;
    this.el.status.textContent = '';
    this.show_level();
    this.fit(null);
    performance.mark('kintrel-first-board');
    this.start_clock();
  },

  // The clock counts whole seconds since the start, so a throttled background tab loses none.
  start_clock() {
    const clock = this.clock;
    clearInterval(clock.timer);
    clock.since = performance.now();
    clock.ticks = 0;
    clock.timer = setInterval(() => {
      const due = Math.floor((performance.now() - clock.since) / 1000);
      for (; clock.ticks < due; ++clock.ticks)
        Module._kintrel_tick();
    }, 1000);
  },

  // The canvas follows the viewport; its backing store follows the device pixels. A size
  // change repaints and lays the button row out in the same task, so one frame shows it whole.
  fit(entry) {
    if (!this.playing())
      return;
    const board = this.el.board;
    const width = board.clientWidth;
    const height = board.clientHeight;
    if (width === 0 || height === 0)
      return;
    let device_width = Math.round(width * window.devicePixelRatio);
    let device_height = Math.round(height * window.devicePixelRatio);
    if (entry && entry.devicePixelContentBoxSize) {
      device_width = entry.devicePixelContentBoxSize[0].inlineSize;
      device_height = entry.devicePixelContentBoxSize[0].blockSize;
    }
    const size = width + 'x' + height;
    if (this.started_size === null)
      this.started_size = size;
    else if (size !== this.started_size)
      this.el.notice.hidden = true; // the first size change hides it for the rest of the run
    if (board.width !== device_width || board.height !== device_height) {
      board.width = device_width;
      board.height = device_height;
    }
    Module.canvasContext.setTransform(device_width / width, 0, 0, device_height / height, 0, 0);
    const row = Module._kintrel_resize(width, height, this.el.reset.offsetWidth,
                                       this.el.new.offsetWidth) >> 2;
    // Top, then the x of Reset, New and Exit. (Emscripten 3.1.6's script minifier mangles
    // destructuring in a for-of loop: plain indices here.)
    const place = Module.HEAP32.subarray(row, row + 4);
    [this.el.reset, this.el.new, this.el.exit].forEach((button, i) => {
      button.style.left = place[i + 1] + 'px';
      button.style.top = place[0] + 'px';
    });
    this.after_repaint();
  },

  update(flags) {
    if (flags & RESPONSE_SHOW_LEVEL)
      this.show_level();
    if (flags & RESPONSE_REPAINTED)
      this.after_repaint();
  },

  show_level() {
    const checked = Module._kintrel_level_button();
    this.radios.forEach((radio, i) => { radio.checked = i === checked; });
  },

  // Screen readers hear the success banner's news.
  after_repaint() {
    const solved = Module._kintrel_solved() !== 0;
    if (solved && !this.solved)
      this.el.status.textContent =
          'Congratulations! Solved in ' + Module._kintrel_elapsed_seconds() + ' seconds.';
    else if (!solved)
      this.el.status.textContent = '';
    this.solved = solved;
  },

  point(event) {
    const r = this.el.board.getBoundingClientRect();
    return [Math.floor(event.clientX - r.left), Math.floor(event.clientY - r.top)];
  },

  hover(x, y) {
    const result = Module._kintrel_hover(x, y);
    this.el.board.style.cursor = result === HOVER_ARROWS ? 'pointer' : '';
  },

  open_help() {
    if (!this.playing() || !Module._kintrel_open_help())
      return; // already open: the picture never stacks
    this.el.help.showModal();
  },

  store_level() {
    if (Module._kintrel_has_level_to_store())
      kintrelSettings.write(Module._kintrel_level_to_store());
  },

  // A page cannot close itself: Escape and Exit store the level and show the ended state.
  end(read_back) {
    if (!this.playing())
      return;
    if (read_back)
      Module._kintrel_read_back_level(this.radios.findIndex((radio) => radio.checked));
    this.store_level();
    this.show_ended('Your level is kept for the next game.', true);
  },

  failed() {
    const show = () => this.show_ended('Kintrel could not start in this browser.', false);
    if (this.document_read)
      show();
    else
      document.addEventListener('DOMContentLoaded', show);
  },

  show_ended(text, can_play_again) {
    this.state = 'ended';
    clearInterval(this.clock.timer);
    document.body.dataset.state = 'ended';
    this.el['ended-text'].textContent = text;
    this.el['play-again'].hidden = !can_play_again;
    this.el['play-again'].focus();
  },

  play_again() {
    this.start();
    if (this.playing()) {
      const checked = this.radios.find((radio) => radio.checked) || this.radios[0];
      checked.focus();
    }
  },

  wire() {
    const board = this.el.board;
    board.addEventListener('pointerdown', (event) => {
      if (!this.playing() || event.button !== 0)
        return;
      board.setPointerCapture(event.pointerId);
      const [x, y] = this.point(event);
      this.update(Module._kintrel_press(x, y));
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
          this.update(Module._kintrel_choose_level(level));
      });
    });
    this.el.reset.addEventListener('click', () => {
      if (this.playing())
        this.update(Module._kintrel_reset());
    });
    this.el.new.addEventListener('click', () => {
      if (this.playing())
        this.update(Module._kintrel_new());
    });
    this.el.exit.addEventListener('click', () => this.end(true));
    this.el['help-button'].addEventListener('click', () => this.open_help());
    this.el.help.addEventListener('close', () => Module._kintrel_close_help());
    this.el['play-again'].addEventListener('click', () => this.play_again());

    window.addEventListener('keydown', (event) => this.key(event));
    // Leaving the page stores the level as Escape does; so does hiding it, after which a
    // phone may discard the page without a pagehide.
    window.addEventListener('pagehide', () => { if (this.playing()) this.store_level(); });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden' && this.playing())
        this.store_level();
    });

    const observer_box = { box: 'device-pixel-content-box' };
    const observer = new ResizeObserver((entries) => this.fit(entries[entries.length - 1]));
    try {
      observer.observe(board, observer_box);
    } catch (e) {
      observer.observe(board);
    }
  },

  key(event) {
    if (event.key === 'F1') {
      event.preventDefault(); // the browser's own help page
      if (!event.ctrlKey && !event.altKey && !event.metaKey)
        this.open_help();
      return;
    }
    if (!this.playing() || event.isComposing)
      return;
    if (event.key === 'Escape') {
      if (!this.el.help.open) // there Escape closes the help picture
        this.end(false);
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey || event.key.length !== 1)
      return;
    const flags = Module._kintrel_character(event.key.charCodeAt(0));
    if (flags < 0)
      return;
    event.preventDefault();
    this.update(flags);
  },
};

if (document.readyState === 'loading')
  document.addEventListener('DOMContentLoaded', () => kintrelPage.document_ready());
else
  kintrelPage.document_ready();

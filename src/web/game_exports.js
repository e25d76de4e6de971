// The session on the page, built from the module's own description of its interface
// (bindings.cpp): Module.game with one method per call of the table, the session's values as
// objects of numbers (Module.ending, ...), its constants, and Module.parse_stored_level.
// It runs at the end of the module's script (--post-js); the table is read once the module runs.

// How a call's result is read, made once per call from its kind (see the table in
// bindings.cpp): a record's fields are split when the page is bound, not at every call.
const kintrelReader = (kind) => {
  const ints = () => HEAP32.subarray(Module['_kintrel_output_ints']() >> 2);
  switch (kind) {
  case '-':
    return () => undefined;
  case 'n':
    return (value) => value;
  case '?':
    return (value) => value !== 0;
  case 'o':
    return (value) => (Number.isNaN(value) ? null : value);
  case 'r': {
    // A flag for each bit the module names, and the way to end above them.
    const flags = Object.entries(Module['response_flag']);
    const shift = Module['response_end_shift'];
    return (value) => {
      const r = { end: value >> shift ? (value >> shift) - 1 : undefined };
      for (const [name, bit] of flags)
        r[name] = (value & bit) !== 0;
      return r;
    };
  }
  case 't':
    return (value) => UTF8ToString(Module['_kintrel_output_text'](), value);
  case 'T':
    // Each text ends in the separator: the last piece is the empty rest.
    return (value) => UTF8ToString(Module['_kintrel_output_text'](), value).split('\x1f')
        .slice(0, -1);
  case 'l':
    return (value) => Array.from(ints().subarray(0, value));
  }
  // Fields of whole numbers, in order; a name ending in '?' is true or false.
  const fields = kind.slice(1, -1).split(' ').map((field) => field.endsWith('?')
    ? [field.slice(0, -1), (v) => v !== 0] : [field, (v) => v]);
  const record = (all, at) => Object.fromEntries(fields.map(([name, read], i) =>
    [name, read(all[at + i])]));
  if (kind[0] === '{')
    return () => record(ints(), 0);
  return (count) => {
    const all = ints();
    return Array.from({ length: count }, (_, i) => record(all, i * fields.length));
  };
};

// A game: `new Module.game(answers)` draws from the given random answers (the page's tests
// only), and delete() frees it.
Module['game'] = class {
  constructor(answers) {
    const numbers = Array.from(answers || [], (a) => (typeof a === 'number' ? a : NaN));
    const at = Module['_kintrel_input'](numbers.length * 8);
    HEAPF64.set(numbers, at >> 3);
    this.pointer = Module['_kintrel_game_new'](at, numbers.length);
  }

  delete() {
    Module['_kintrel_game_delete'](this.pointer);
    this.pointer = 0;
  }
};

// A text into the module's input as UTF-8; its length in bytes.
const kintrelPut = (text) => {
  const bytes = new TextEncoder().encode(text);
  HEAPU8.set(bytes, Module['_kintrel_input'](bytes.length));
  return bytes.length;
};

// The store's text, or null when it holds none.
Module['parse_stored_level'] = (stored) => Module['_kintrel_parse_stored_level'](
  typeof stored === 'string' ? kintrelPut(stored) : -1);

addOnInit(() => {
  const lines = UTF8ToString(Module['_kintrel_describe']()).trim().split('\n');
  let index = 0;
  for (const line of lines) {
    const [what, name, ...rest] = line.split(' ');
    if (what === 'constant') {
      Module[name] = Number(rest[0]);
    } else if (what === 'value') {
      Module[name] = Module[name] || {};
      Module[name][rest[0]] = Number(rest[1]);
    } else {
      const call = index++;
      const texts_first = rest[0] === 'T';
      const read = kintrelReader(rest.slice(1).join(' '));
      Module['game'].prototype[name] = function (...a) {
        // A list of texts passes as one, each followed by the separator, and its length.
        if (texts_first)
          a[0] = kintrelPut(Array.from(a[0], (t) => String(t) + '\x1f').join(''));
        const n = a.map(Number);
        return read(Module['_kintrel_call'](this.pointer, call, n[0], n[1], n[2], n[3], n[4], n[5],
                                            n[6]));
      };
    }
  }
});

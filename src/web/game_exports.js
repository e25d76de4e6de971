// The session on the page, built from the module's own description of its interface
// (bindings.cpp): Module.game with one method per call of the table, the session's values as
// objects of numbers (Module.ending, ...), its constants, and Module.parse_stored_level.
// It runs at the end of the module's script (--post-js); the table is read once the module runs.

// A result as the call's kind says: see the table in bindings.cpp.
const kintrelResult = (kind, value) => {
  switch (kind) {
  case '-':
    return undefined;
  case '?':
    return value !== 0;
  case 'o':
    return Number.isNaN(value) ? null : value;
  case 'r':
    return { repaint: (value & 1) !== 0, show_level: (value & 2) !== 0,
             open_help: (value & 4) !== 0, handled: (value & 8) !== 0,
             end: value >> 4 ? (value >> 4) - 1 : undefined };
  case 't':
    return UTF8ToString(Module['_kintrel_output_text'](), value);
  case 'l':
    return Array.from(HEAP32.subarray(Module['_kintrel_output_ints']() >> 2).subarray(0, value));
  }
  if (kind[0] === '{' || kind[0] === '[') {
    // Fields of whole numbers, in order; a name ending in '?' is true or false.
    const fields = kind.slice(1, -1).split(' ');
    const ints = HEAP32.subarray(Module['_kintrel_output_ints']() >> 2);
    const record = (at) => Object.fromEntries(fields.map((field, i) => field.endsWith('?')
      ? [field.slice(0, -1), ints[at + i] !== 0] : [field, ints[at + i]]));
    if (kind[0] === '{')
      return record(0);
    return Array.from({ length: value }, (_, i) => record(i * fields.length));
  }
  return value;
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

// The store's text, or null when it holds none.
Module['parse_stored_level'] = (stored) => {
  if (typeof stored !== 'string')
    return Module['_kintrel_parse_stored_level'](-1);
  const bytes = new TextEncoder().encode(stored);
  HEAPU8.set(bytes, Module['_kintrel_input'](bytes.length));
  return Module['_kintrel_parse_stored_level'](bytes.length);
};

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
      const kind = rest.join(' ');
      Module['game'].prototype[name] = function (...a) {
        const n = a.map(Number);
        return kintrelResult(kind, Module['_kintrel_call'](this.pointer, call, n[0], n[1], n[2],
                                                          n[3], n[4], n[5], n[6]));
      };
    }
  }
});

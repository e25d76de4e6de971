// Reads the shared behaviour table (scenarios.txt) for the page's driver, exactly as the C++
// reader does: every line it cannot take throws a ScenarioError that names the line.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export class ScenarioError extends Error {
  constructor(line, message) {
    super(`scenarios.txt line ${line}: ${message}`);
    this.line = line;
  }
}

// The table next to this file.
export const TABLE_PATH = fileURLToPath(new URL('./scenarios.txt', import.meta.url));

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;
const UINT32_MAX = 4294967295;
const PLACES = ['levels', 'push_button', 'help_button', 'board', 'picture', 'board_stop'];
const NAMED_KEYS = ['F1', 'Enter', 'Escape', 'Left', 'Right', 'Up', 'Down', 'Home', 'End', 'Space'];
const BUTTONS = ['easy', 'medium', 'hard', 'reset', 'new', 'exit', 'help'];

// Words of a line; a quoted text is one word; '#' outside a text starts a comment.
function split(line, n) {
  const words = [];
  let i = 0;
  const blank = (c) => c === ' ' || c === '\t' || c === '\r';
  while (i < line.length) {
    const c = line[i];
    if (blank(c)) { ++i; continue; }
    if (c === '#') break;
    if (c === '"') {
      let text = '';
      let closed = false;
      ++i;
      while (i < line.length) {
        const q = line[i++];
        if (q === '"') { closed = true; break; }
        if (q === '\\') {
          if (i >= line.length || (line[i] !== '"' && line[i] !== '\\'))
            throw new ScenarioError(n, 'only \\" and \\\\ are escapes in a text');
          text += line[i++];
        } else {
          text += q;
        }
      }
      if (!closed) throw new ScenarioError(n, 'a text without its closing quote');
      if (i < line.length && !blank(line[i]))
        throw new ScenarioError(n, 'a text runs into the next word');
      words.push({ text, quoted: true });
    } else {
      let text = '';
      while (i < line.length && !blank(line[i]) && line[i] !== '#') {
        if (line[i] === '"') throw new ScenarioError(n, 'a quote inside a word');
        text += line[i++];
      }
      words.push({ text, quoted: false });
    }
  }
  return words;
}

function integer(word, n, low, high, what) {
  if (word.quoted) throw new ScenarioError(n, `${what} must be a number, not a text`);
  if (!/^-?[0-9]+$/.test(word.text) || Number(word.text) < low || Number(word.text) > high)
    throw new ScenarioError(n, `${what} '${word.text}' is not a number from ${low} to ${high}`);
  return Number(word.text);
}

function coordinate(word, n) {
  if (word.quoted || !/^-?[0-9]{1,6}(\.[0-9]{1,6})?$/.test(word.text))
    throw new ScenarioError(n, `'${word.text}' is not a point coordinate`);
  return Number(word.text);
}

function count(words, k, n, form) {
  if (words.length !== k) throw new ScenarioError(n, `expected '${form}'`);
}

function validName(name) {
  return /^[a-z0-9]+(-[a-z0-9]+)*$/.test(name);
}

function parseKey(w, n, s) {
  if (w.length !== 2 && w.length !== 4)
    throw new ScenarioError(n, "expected 'key <combo> [in <place>]'");
  const combo = w[1].text;
  let start = 0;
  let last;
  for (;;) {
    // char:+ is the plus key itself, so a '+' right after "char:" is not a separator.
    let plus = combo.indexOf('+', start);
    if (combo.startsWith('char:', start)) plus = -1;
    if (plus < 0) { last = combo.slice(start); break; }
    const modifier = combo.slice(start, plus);
    if (!['shift', 'ctrl', 'alt'].includes(modifier))
      throw new ScenarioError(n, `unknown modifier '${modifier}' (shift, ctrl, alt)`);
    if (s[modifier]) throw new ScenarioError(n, `modifier '${modifier}' given twice`);
    s[modifier] = true;
    start = plus + 1;
  }
  if (NAMED_KEYS.includes(last)) {
    s.key = last;
  } else if (last.length === 6 && last.startsWith('char:') &&
             last.charCodeAt(5) >= 0x21 && last.charCodeAt(5) <= 0x7e) {
    s.key = 'char';
    s.character = last[5];
  } else {
    throw new ScenarioError(n, `unknown key '${last}' (F1, Enter, Escape, Left, Right, Up, Down, ` +
      'Home, End, Space or char:<printable>)');
  }
  if (w.length === 4) {
    if (w[2].text !== 'in') throw new ScenarioError(n, "expected 'in <place>' after the key");
    if (!PLACES.includes(w[3].text))
      throw new ScenarioError(n, `unknown place '${w[3].text}' (${PLACES.join(', ')})`);
    s.place = w[3].text;
  }
}

function parseExpect(w, n, s) {
  if (w.length < 3) throw new ScenarioError(n, "expected 'expect <what> <value> ...'");
  const what = w[1].text;
  s.what = what;
  const flag = (yes, no, form) => {
    count(w, 3, n, form);
    if (w[2].text === yes) s.values = [1];
    else if (w[2].text === no) s.values = [0];
    else throw new ScenarioError(n, `expected '${form}'`);
  };
  const one = (form, low, high, what2) => {
    count(w, 3, n, form);
    s.values = [integer(w[2], n, low, high, what2)];
  };
  switch (what) {
    case 'lit-yellow':
    case 'lit-cyan':
      if (w.length === 3 && w[2].text === 'none') return;
      for (const word of w.slice(2)) {
        const bit = integer(word, n, 0, 12, 'a bit');
        if (s.values.includes(bit)) throw new ScenarioError(n, `bit ${word.text} given twice`);
        s.values.push(bit);
      }
      s.values.sort((a, b) => a - b);
      return;
    case 'total':
    case 'target': {
      const k = w.length - 2;
      if (k !== 17 && k !== 21 && k !== 25)
        throw new ScenarioError(n, `a row has 17, 21 or 25 entries (2n+1), not ${k}`);
      s.values = w.slice(2).map((word) => integer(word, n, 0, 13, 'a row entry'));
      return;
    }
    case 'solved': return flag('yes', 'no', 'expect solved yes|no');
    case 'ended': return flag('yes', 'no', 'expect ended yes|no');
    case 'notice': return flag('visible', 'hidden', 'expect notice visible|hidden');
    case 'level': return one('expect level -1|0|1|2', -1, 2, 'a level');
    case 'degree':
      one('expect degree 8|10|12', 8, 12, 'a degree');
      if (s.values[0] % 2 !== 0) throw new ScenarioError(n, 'a degree is 8, 10 or 12');
      return;
    case 'help-open': return one('expect help-open <n>', 0, 9, 'a count');
    case 'seconds': return one('expect seconds <n>', 0, 1000000, 'a count of seconds');
    case 'stored':
      count(w, 3, n, 'expect stored <int>|none');
      if (w[2].text === 'none') s.values = null;
      else s.values = [integer(w[2], n, INT32_MIN, INT32_MAX, 'a level')];
      return;
    default:
      throw new ScenarioError(n, `unknown expectation '${what}'`);
  }
}

function parseStored(w, n) {
  if (w.length === 2 && !w[1].quoted && w[1].text === 'none') return { kind: 'none' };
  if (w.length >= 3 && !w[1].quoted && w[1].text === 'text') {
    if (!w[2].quoted) throw new ScenarioError(n, "expected a quoted text after 'stored text'");
    const stored = { kind: 'text', text: w[2].text };
    if (w.length === 5 && w[3].text === 'registry') {
      stored.registry = w[4].text === 'none' ? null
        : integer(w[4], n, INT32_MIN, INT32_MAX, 'a value');
    } else if (w.length !== 3) {
      throw new ScenarioError(n, "expected 'stored text \"<text>\" [registry <int>|none]'");
    }
    return stored;
  }
  if (w.length === 2)
    return { kind: 'integer', value: integer(w[1], n, INT32_MIN, INT32_MAX, 'a stored level') };
  throw new ScenarioError(n, "expected 'stored none', 'stored <int>' or 'stored text \"...\"'");
}

// Whether a step ends the game on every front end.
export function isEnding(step) {
  if (step.kind === 'close') return true;
  if (step.kind === 'click') return step.button === 'exit';
  if (step.kind !== 'key') return false;
  if (step.key === 'Escape') return step.place !== 'picture';
  if (step.key === 'Enter') return step.place === 'levels' || step.place === 'board';
  return false;
}

// The whole table as a list of scenarios:
//   { name, line, stored: {kind: 'none'|'integer'|'text', value?, text?, registry?},
//     width, height, random: [seed number | 'fail', ...], needsBoardStop, steps: [...] }
// A step has kind 'key' {key: 'F1'|'Enter'|'Escape'|'Left'|'Right'|'Up'|'Down'|'Home'|'End'|
// 'Space'|'char', character?, shift, ctrl, alt, place}, 'press'/'move' {x, y}, 'resize' {width, height}, 'click' {button}, 'close-help',
// 'close', 'tick' {seconds} or 'expect' {what, values}: values is a list of numbers (bits
// sorted, rows power 0 first, yes/visible 1 and no/hidden 0), or null for 'expect stored none'.
// Every step carries its line.
export function parseScenarios(text) {
  const out = [];
  const names = new Set();
  let current = null;
  let seen = null;
  let ended = false;
  const lines = text.split('\n');
  for (let index = 0; index < lines.length; ++index) {
    const n = index + 1;
    const w = split(lines[index], n);
    if (w.length === 0) continue;
    if (w[0].quoted) throw new ScenarioError(n, 'a line starts with a word, not a text');
    const head = w[0].text;
    if (head === 'scenario') {
      if (current) throw new ScenarioError(n, `scenario '${current.name}' has no 'end'`);
      count(w, 2, n, 'scenario <name>');
      if (!validName(w[1].text))
        throw new ScenarioError(n, 'a name is lower-case letters, digits and dashes');
      if (names.has(w[1].text)) throw new ScenarioError(n, `scenario '${w[1].text}' comes twice`);
      names.add(w[1].text);
      current = { name: w[1].text, line: n, stored: null, width: 0, height: 0, random: [],
                  needsBoardStop: false, needsWindowLayout: false, steps: [] };
      out.push(current);
      seen = { stored: false, size: false, random: false, needs: false };
      ended = false;
      continue;
    }
    if (!current) throw new ScenarioError(n, `'${head}' outside a scenario`);
    if (head === 'end') {
      count(w, 1, n, 'end');
      if (!seen.stored || !seen.size)
        throw new ScenarioError(n, `scenario '${current.name}' needs its 'stored' and 'size' lines`);
      if (!seen.random) current.random = [1];
      current = null;
      continue;
    }
    if (head === 'stored' || head === 'size' || head === 'random' || head === 'needs') {
      if (current.steps.length > 0)
        throw new ScenarioError(n, `'${head}' after the first event or expectation`);
      if (seen[head]) throw new ScenarioError(n, `'${head}' given twice`);
      seen[head] = true;
      if (head === 'needs') {
        if (w.length < 2) throw new ScenarioError(n, 'expected: needs <need>...');
        for (const word of w.slice(1)) {
          const key = { board_stop: 'needsBoardStop', window_layout: 'needsWindowLayout' }[word.text];
          if (word.quoted || key === undefined)
            throw new ScenarioError(n, `unknown need '${word.text}' (board_stop, window_layout)`);
          if (current[key]) throw new ScenarioError(n, `need '${word.text}' given twice`);
          current[key] = true;
        }
      } else if (head === 'stored') {
        current.stored = parseStored(w, n);
      } else if (head === 'size') {
        count(w, 3, n, 'size <w> <h>');
        current.width = integer(w[1], n, 1, 10000, 'a width');
        current.height = integer(w[2], n, 1, 10000, 'a height');
      } else {
        if (w.length < 2) throw new ScenarioError(n, "expected 'random <seed|fail> ...'");
        current.random = w.slice(1).map((word) =>
          (word.text === 'fail' && !word.quoted) ? 'fail' : integer(word, n, 0, UINT32_MAX, 'a seed'));
      }
      continue;
    }
    if (!seen.stored || !seen.size)
      throw new ScenarioError(n, "'stored' and 'size' come before the first event");
    const s = { line: n };
    switch (head) {
      case 'key':
        Object.assign(s, { kind: 'key', shift: false, ctrl: false, alt: false, place: 'board' });
        parseKey(w, n, s);
        if (s.place === 'board_stop' && !current.needsBoardStop)
          throw new ScenarioError(n, "a key in board_stop needs 'needs board_stop' first");
        break;
      case 'press':
      case 'move':
        s.kind = head;
        count(w, 3, n, 'press|move <x> <y>');
        s.x = coordinate(w[1], n);
        s.y = coordinate(w[2], n);
        break;
      case 'resize':
        s.kind = 'resize';
        count(w, 3, n, 'resize <w> <h>');
        s.width = integer(w[1], n, 1, 10000, 'a width');
        s.height = integer(w[2], n, 1, 10000, 'a height');
        break;
      case 'click':
        s.kind = 'click';
        count(w, 2, n, 'click <button>');
        if (!BUTTONS.includes(w[1].text))
          throw new ScenarioError(n, `unknown button '${w[1].text}' (${BUTTONS.join(', ')})`);
        s.button = w[1].text;
        break;
      case 'close':
      case 'close-help':
        s.kind = head;
        count(w, 1, n, head);
        break;
      case 'tick':
        s.kind = 'tick';
        count(w, 2, n, 'tick <seconds>');
        s.seconds = integer(w[1], n, 0, 100000, 'a count of seconds');
        break;
      case 'expect':
        Object.assign(s, { kind: 'expect', values: [] });
        parseExpect(w, n, s);
        break;
      default:
        throw new ScenarioError(n, `unknown statement '${head}'`);
    }
    if (ended && !(s.kind === 'expect' && (s.what === 'stored' || s.what === 'ended')))
      throw new ScenarioError(n, "only 'expect stored' and 'expect ended' follow the end of the game");
    ended = ended || isEnding(s);
    current.steps.push(s);
  }
  if (current) throw new ScenarioError(current.line, `scenario '${current.name}' has no 'end'`);
  return out;
}

// The table next to this file, read.
export function loadScenarios(path = TABLE_PATH) {
  return parseScenarios(readFileSync(path, 'utf8'));
}

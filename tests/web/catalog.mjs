// The game's texts as the translators wrote them: po/kintrel.pot and po/xx.po, read when the test
// runs, so that the page is checked against the catalog and not against a copy of it.
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const po_dir = resolve(dirname(fileURLToPath(import.meta.url)), '../../po');

// A quoted PO string's text.
function unquote(quoted) {
  return JSON.parse(quoted.replace(/\\t/g, '\t'));
}

// The entries of a PO file: msgid, msgid_plural and the msgstr forms, continuation lines joined,
// and the header's plural rule.
function read(file) {
  const entries = new Map();
  let entry = null;
  let field = null;
  const end = () => {
    if (entry && entry.msgid !== undefined)
      entries.set(entry.msgid, entry);
    entry = null;
    field = null;
  };
  for (const raw of readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    let m;
    if (line === '' || line.startsWith('#')) {
      if (field && field.startsWith('msgstr'))
        end();
    } else if ((m = line.match(/^(msgid|msgid_plural|msgstr(?:\[(\d)\])?) (".*")$/))) {
      if (m[1] === 'msgid' && field && field.startsWith('msgstr'))
        end();
      entry = entry || { msgstr: [] };
      field = m[1];
      const text = unquote(m[3]);
      if (m[1] === 'msgid' || m[1] === 'msgid_plural')
        entry[m[1]] = text;
      else
        entry.msgstr[m[2] === undefined ? 0 : Number(m[2])] = text;
    } else if (line.startsWith('"') && field) {
      const text = unquote(line);
      if (field === 'msgid' || field === 'msgid_plural')
        entry[field] += text;
      else
        entry.msgstr[field === 'msgstr' ? 0 : Number(field.slice(7, -1))] += text;
    } else {
      throw new Error(`${file}: a line this reader does not know: ${line}`);
    }
  }
  end();
  const header = entries.get('');
  entries.delete('');
  return { entries, header: header ? header.msgstr[0] : '' };
}

const template = read(`${po_dir}/kintrel.pot`).entries;

// The catalog of a language ('en' for English, whose texts are the template's keys): the text
// for a key, the counted form for n, and a pattern filled in as the game fills it ("%d", "%s").
export function catalog(code) {
  if (code === 'en') {
    return make((msgid) => {
      if (!template.has(msgid))
        throw new Error(`the template has no text "${msgid}"`);
      return msgid;
    }, (msgid, n) => (n === 1 ? msgid : template.get(msgid).msgid_plural));
  }
  const { entries, header } = read(`${po_dir}/${code}.po`);
  const rule = header.match(/plural=([^;]*);/)[1];
  // The rule is C, which reads alike in JavaScript for the forms the catalog holds.
  const form = new Function('n', `return Number(${rule});`);
  const entry = (msgid) => {
    const e = entries.get(msgid);
    if (!e || !e.msgstr[0])
      throw new Error(`${code}.po has no translation of "${msgid}"`);
    return e;
  };
  return make((msgid) => entry(msgid).msgstr[0], (msgid, n) => entry(msgid).msgstr[form(n)]);
}

function make(text, plural) {
  return {
    text,
    plural,
    fill: (pattern, ...args) => {
      let i = 0;
      return pattern.replace(/%[ds]/g, () => String(args[i++]));
    },
  };
}

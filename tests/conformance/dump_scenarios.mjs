// Prints the table and the malformed tables' errors in the canonical form of dump_scenarios.cpp.
import { readFileSync } from 'node:fs';
import { parseScenarios, ScenarioError, TABLE_PATH } from './scenarios.mjs';

const out = [];
const hex = (text) => (text.length === 0 ? '-'
  : Array.from(Buffer.from(text, 'utf8'), (b) => b.toString(16).padStart(2, '0')).join(''));
const flag = (b) => (b ? 1 : 0);

for (const s of parseScenarios(readFileSync(TABLE_PATH, 'utf8'))) {
  out.push(`scenario ${s.name} ${s.line} ${s.width} ${s.height}`);
  if (s.stored.kind === 'none') out.push('stored none');
  else if (s.stored.kind === 'integer') out.push(`stored integer ${s.stored.value}`);
  else {
    let line = `stored text ${hex(s.stored.text)}`;
    if (s.stored.registry === null) line += ' registry none';
    else if (s.stored.registry !== undefined) line += ` registry ${s.stored.registry}`;
    out.push(line);
  }
  out.push(['random', ...s.random].join(' '));
  if (s.needsBoardStop) out.push('needs board_stop');
  if (s.needsWindowLayout) out.push('needs window_layout');
  for (const st of s.steps) {
    const p = `${st.line} `;
    switch (st.kind) {
      case 'key': {
        const key = st.key === 'char' ? `char:${st.character}` : st.key;
        out.push(p + `key ${key} shift=${flag(st.shift)} ctrl=${flag(st.ctrl)} alt=${flag(st.alt)} ${st.place}`);
        break;
      }
      case 'press':
      case 'move':
        out.push(p + `${st.kind} ${st.x.toFixed(6)} ${st.y.toFixed(6)}`);
        break;
      case 'resize': out.push(p + `resize ${st.width} ${st.height}`); break;
      case 'click': out.push(p + `click ${st.button}`); break;
      case 'tick': out.push(p + `tick ${st.seconds}`); break;
      case 'expect':
        out.push(p + ['expect', st.what, ...(st.values === null ? ['null'] : st.values)].join(' '));
        break;
      default: out.push(p + st.kind);
    }
  }
}

// Cases as split_reader_errors splits them: '~~~ <line>' starts one; its lines end with '\n'.
const cases = [];
const errors = readFileSync(new URL('./reader_errors.txt', import.meta.url), 'utf8').split('\n');
errors.pop(); // the end of the file's last line
for (const line of errors) {
  if (line.startsWith('~~~ ')) cases.push('');
  else if (cases.length > 0) cases[cases.length - 1] += line + '\n';
}
cases.forEach((text, index) => {
  try {
    parseScenarios(text);
    out.push(`malformed ${index} read`);
  } catch (e) {
    if (!(e instanceof ScenarioError)) throw e;
    out.push(`malformed ${index} line ${e.line}`);
  }
});
process.stdout.write(out.join('\n') + '\n');

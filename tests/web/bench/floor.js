// The floor page's script: the game's index.wasm fetched as the game's page fetches it, compiled
// while it downloads and instantiated, each of its imports a stub that nothing calls (the module
// runs none of its code), then the canvas painted black by black.html's own script, which the
// bench writes in where this one names it, as it copies the page: both floors paint alike.
const kintrelFloorImports = (module) => {
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    imports[from] = imports[from] || {};
    if (kind === 'function')
      imports[from][name] = () => { throw new Error(`the floor page calls no import (${name})`); };
  }
  return imports;
};

(async () => {
  const module = await WebAssembly.compileStreaming(
    fetch('index.wasm', { credentials: 'same-origin' }));
  await WebAssembly.instantiate(module, kintrelFloorImports(module));
  /* black.html's script */
})();

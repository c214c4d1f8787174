// The type-ahead of the lookup edits: while the clerk types, the screen lists what matches (codes
// starting with the digits typed, names containing the text); choosing a row puts its code in the edit.
// The list is the browser's own (a datalist), so the keys and the choice are the platform's.
import { busca } from './api.js';

const ESPERA_MS = 200;

// The lookup edits' own keys: F4 opens the registration of the edit's table, F9 its list. They go to
// the screen as the edit's key, which answers with the screen to open.
const TECLAS = { F4: 115, F9: 120 };

// Binds an edit marked data-busca to the list of its control on the screen `idTela()`; its F4 and F9
// go through `comanda(controle, 'tecla', args)` when given.
export function ligaBusca(input, idTela, comanda) {
  if (comanda) {
    input.addEventListener('keydown', (e) => {
      const tecla = TECLAS[e.key];
      if (!tecla || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      comanda(input.dataset.campo, 'tecla', { tecla, shift: e.shiftKey ? 1 : 0 });
    });
  }
  const lista = document.createElement('datalist');
  lista.id = `busca-${input.dataset.campo}`;
  input.after(lista);
  input.setAttribute('list', lista.id);
  input.setAttribute('autocomplete', 'off');
  let pendente = null;
  let ultimo = null;
  input.addEventListener('input', () => {
    clearTimeout(pendente);
    pendente = setTimeout(async () => {
      const texto = input.value.trim();
      const id = idTela();
      if (!id || texto === ultimo) return;
      ultimo = texto;
      const r = await busca(id, input.dataset.campo, texto);
      // A screen busy with a command answers 409: the list stays as it was.
      if (r.status !== 200 || input.value.trim() !== texto) return;
      lista.replaceChildren(...r.dados.linhas.map((l) =>
        Object.assign(document.createElement('option'), { value: String(l.codigo), label: l.descricao, textContent: l.descricao })));
    }, ESPERA_MS);
  });
}

export function ligaBuscas(raiz, idTela, comanda) {
  for (const el of raiz.querySelectorAll('input[data-busca]')) ligaBusca(el, idTela, comanda);
}

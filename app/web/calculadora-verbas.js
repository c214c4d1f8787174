// "Calculadora para verbas", a child of the individual calculation screen (F8 on the grid): the pay
// items with ticks, the two classification trees and the two sums, all as the model decides them.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';
import './folha-arvore.js';
import { Tela } from './tela.js';

const raiz = document.getElementById('tela');
const tela = new Tela(raiz);
const grade = raiz.querySelector('[data-controle="lvVerbas"]');

// A tick box before each row of the list: ticking sends the row's tick.
function caixas() {
  const c = tela.snapshot?.controles.lvVerbas;
  if (!c) return;
  const marcadas = c.marcadas || '';
  grade.querySelectorAll('.celula[data-coluna="0"]').forEach((cel) => {
    const linha = Number(cel.dataset.linha) - 1;
    const caixa = document.createElement('input');
    caixa.type = 'checkbox';
    caixa.checked = marcadas[linha] === '1';
    caixa.addEventListener('change', () => tela.envia('lvVerbas', 'marcar', { linha, marcado: caixa.checked ? 1 : 0 }));
    cel.prepend(caixa);
  });
}
const render = tela.render.bind(tela);
tela.render = (s) => { render(s); caixas(); };
tela.ui.tela = (s) => tela.render(s);

const id = new URLSearchParams(location.search).get('tela');
api.tela(id).then((r) => (r.status === 200 ? tela.render(r.dados) : dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`)));

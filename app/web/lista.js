// A list screen opened over another one (the grid's overflow and rounding lists): its title and list.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';
import { Tela } from './tela.js';

const tela = new Tela(document.getElementById('tela'));
const id = new URLSearchParams(location.search).get('tela');
api.tela(id).then((r) => {
  if (r.status !== 200) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  document.querySelector('[data-titulo]').textContent = r.dados.titulo;
  tela.render(r.dados);
});

// The individual calculation page: opens the screen named in the address (?tela=ID after a reload, else
// ?classe=&colaborador=&referencia=) and keeps its id in the address so a reload finds the same session.
import * as api from './api.js';
import * as dialogo from './dialogo.js';
import './folha-grade.js';
import { Tela } from './tela.js';

const tela = new Tela(document.getElementById('tela'));
const q = new URLSearchParams(location.search);

async function inicia() {
  if (q.get('tela')) {
    const r = await api.tela(q.get('tela'));
    if (r.status === 200) return tela.render(r.dados);
  }
  const parametros = {};
  for (const nome of ['empresa', 'colaborador', 'referencia']) if (q.get(nome)) parametros[nome] = q.get(nome);
  const r = await api.abreTela(q.get('classe') || 'TfrCalculoIndividualFolhaNormal', parametros);
  if (r.status !== 201) return dialogo.erro(r.dados ? r.dados.erro : `Erro ${r.status}`);
  q.set('tela', r.dados.id);
  history.replaceState(null, '', `?${q}`);
  tela.render(r.dados);
  document.querySelector('folha-grade').focus();
}
inicia();
// The session stays open while the page is: the snapshot is also the heartbeat.
setInterval(() => tela.snapshot && api.tela(tela.snapshot.id), 120000);

// Messages and questions of the screens in native <dialog> elements. Esc or closing answers "cancel".
import { mrCancel } from './api.js';

function dialogo(nivel, texto, botoes, campos = []) {
  return new Promise((fim) => {
    const d = document.createElement('dialog');
    d.className = `dialogo ${nivel || ''}`;
    const p = document.createElement('p');
    p.className = 'dialogo-texto';
    p.textContent = texto;
    const barra = document.createElement('div');
    barra.className = 'dialogo-botoes';
    let resultado = mrCancel;
    for (const b of botoes) {
      const botao = document.createElement('button');
      botao.type = 'button';
      botao.textContent = b.texto;
      botao.addEventListener('click', () => { resultado = b.resultado; d.close(); });
      barra.append(botao);
    }
    // An authorisation's login and password: typed here, sent with the answer, never kept.
    const entradas = campos.map((nome) => {
      const rotulo = document.createElement('label');
      const input = document.createElement('input');
      input.name = nome;
      input.type = nome === 'senha' ? 'password' : 'text';
      input.autocomplete = 'off';
      rotulo.append(nome === 'senha' ? 'Senha ' : 'Usuário ', input);
      return rotulo;
    });
    d.append(p, ...entradas, barra);
    d.addEventListener('close', () => {
      d.remove();
      if (!campos.length) return fim(resultado);
      const valores = Object.fromEntries(campos.map((nome) => [nome, d.querySelector(`input[name="${nome}"]`).value]));
      fim({ resultado, dados: valores });
    });
    document.body.append(d);
    d.showModal();
    (d.querySelector('input') || barra.querySelector('button'))?.focus();
  });
}

export const mensagem = (ev) => dialogo(ev.nivel, ev.texto, [{ texto: 'OK', resultado: 1 }]);
export const pergunta = (ev) => dialogo(ev.nivel, ev.texto, ev.botoes, ev.campos || []);
export const erro = (texto) => dialogo('erro', texto, [{ texto: 'OK', resultado: 1 }]);

// A child screen in a modal dialog (its page in a frame): the owner page is inert while it is open.
// Closing it (its button or Esc) closes its session; resolves then.
export function filha(ev) {
  return new Promise((fim) => {
    const d = document.createElement('dialog');
    d.className = 'filha';
    d.dataset.tela = ev.tela;
    const quadro = document.createElement('iframe');
    quadro.src = `${ev.pagina}.html?tela=${ev.tela}`;
    quadro.title = ev.classe;
    const barra = document.createElement('div');
    barra.className = 'dialogo-botoes';
    const fechar = document.createElement('button');
    fechar.type = 'button';
    fechar.textContent = 'Fechar';
    fechar.addEventListener('click', () => d.close());
    barra.append(fechar);
    d.append(quadro, barra);
    d.addEventListener('close', async () => {
      d.remove();
      await fetch(`/api/telas/${ev.tela}`, { method: 'DELETE', credentials: 'same-origin' });
      fim();
    });
    document.body.append(d);
    d.showModal();
  });
}

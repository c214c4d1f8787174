// Messages and questions of the screens in native <dialog> elements. Esc or closing answers "cancel".
import { mrCancel } from './api.js';

function dialogo(nivel, texto, botoes) {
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
    d.append(p, barra);
    d.addEventListener('close', () => { d.remove(); fim(resultado); });
    document.body.append(d);
    d.showModal();
    barra.querySelector('button')?.focus();
  });
}

export const mensagem = (ev) => dialogo(ev.nivel, ev.texto, [{ texto: 'OK', resultado: 1 }]);
export const pergunta = (ev) => dialogo(ev.nivel, ev.texto, ev.botoes);
export const erro = (texto) => dialogo('erro', texto, [{ texto: 'OK', resultado: 1 }]);

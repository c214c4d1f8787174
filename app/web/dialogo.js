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
